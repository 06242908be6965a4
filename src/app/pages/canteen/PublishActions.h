#pragma once

#include <QObject>

class CanteenPage;
class Publication;

// "Опубликовать" (Img6) and "Отменить публикацию" (Img7) of the day being
// edited. The conversation with the server runs in the core's client while
// the window stays usable; what the server answered shows in the message
// panel when it comes.
class PublishActions : public QObject
{
    Q_OBJECT
public:
    explicit PublishActions(CanteenPage &page);
    ~PublishActions() override;

    void publishDay();
    void withdrawDay();

    Publication &publication() { return *m_publication; }

private:
    CanteenPage &m_page;
    Publication *m_publication;
};
