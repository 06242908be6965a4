#pragma once

#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace TlsContext {

// A server's TLS (1.2 and newer) with its certificate chain and key, both PEM
// files; throws std::runtime_error saying which file is wrong.
std::shared_ptr<boost::asio::ssl::context> server(const std::string &certificateFile, const std::string &keyFile);

} // namespace TlsContext
