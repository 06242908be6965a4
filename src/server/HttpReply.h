#pragma once

#include <string>

// What the pages answer to one request, before the HTTP framing.
struct HttpReply
{
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string cacheControl = "no-cache";
    std::string body;
};
