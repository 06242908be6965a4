#pragma once

#include <sodium.h>
#include <string>

// What the pages answer to one request, before the HTTP framing.
struct HttpReply
{
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string cacheControl = "no-cache";
    std::string body;
    std::string etag{}; // made from the body when empty; braced so replies may leave it out

    // A strong ETag: a hash of the body.
    static std::string etagOf(const std::string &body)
    {
        unsigned char hash[16];
        crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(body.data()), body.size(),
                           nullptr, 0);
        char hex[sizeof hash * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
        return std::string("\"") + hex + '"';
    }
};
