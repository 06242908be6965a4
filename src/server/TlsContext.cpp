#include "TlsContext.h"

#include <stdexcept>

namespace TlsContext {

std::shared_ptr<boost::asio::ssl::context> server(const std::string &certificateFile, const std::string &keyFile)
{
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    boost::system::error_code error;
    context->use_certificate_chain_file(certificateFile, error);
    if (error)
        throw std::runtime_error("не читается сертификат " + certificateFile + ": " + error.message());
    context->use_private_key_file(keyFile, ssl::context::pem, error);
    if (error)
        throw std::runtime_error("не читается ключ " + keyFile + " или он не от этого сертификата: " + error.message());
    return context;
}

} // namespace TlsContext
