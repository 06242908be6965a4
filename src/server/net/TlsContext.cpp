/*
 * Builds the server's TLS context. Protocols older than TLS 1.2 and renegotiation are switched
 * off, and TLS 1.2 is held to a fixed cipher list. The certificate chain and the private key are
 * then loaded from PEM files, and a failure to load either becomes an exception that names the
 * file.
 */
#include "server/net/TlsContext.h"

#include <stdexcept>

namespace TlsContext {

std::shared_ptr<boost::asio::ssl::context> server(const std::string &certificateFile, const std::string &keyFile)
{
    namespace ssl = boost::asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tls_server);
    // Refuses SSL 2, SSL 3, TLS 1.0 and TLS 1.1, and single_dh_use takes a fresh key for each DH
    // exchange.
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                         ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
    // TLS 1.2 with forward secrecy and AEAD ciphers only (the "intermediate"
    // list most servers use); TLS 1.3 has nothing weaker to leave out.
    SSL_CTX_set_cipher_list(context->native_handle(),
                            "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
                            "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305:"
                            "DHE-RSA-AES128-GCM-SHA256:DHE-RSA-AES256-GCM-SHA384:DHE-RSA-CHACHA20-POLY1305");
    // A peer's request to renegotiate during a connection is refused.
    SSL_CTX_set_options(context->native_handle(), SSL_OP_NO_RENEGOTIATION);
    boost::system::error_code error;
    context->use_certificate_chain_file(certificateFile, error);
    if (error)
        throw std::runtime_error("не читается сертификат " + certificateFile + ": " + error.message());
    // Loaded after the chain, because OpenSSL checks the key against the certificate already set,
    // so a key from another certificate also fails here.
    context->use_private_key_file(keyFile, ssl::context::pem, error);
    if (error)
        throw std::runtime_error("не читается ключ " + keyFile + " или он не от этого сертификата: " + error.message());
    return context;
}

} // namespace TlsContext
