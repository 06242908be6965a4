#pragma once

// Qt's own texts (the print dialog, the print preview's buttons, the menu of
// every text field, why a certificate failed) in Russian, whatever the
// system's language: everything the user reads is Russian. False when Qt's
// Russian catalogue is missing; the programs then still work, with those
// texts in English.
bool installTranslations();
