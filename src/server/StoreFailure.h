#pragma once

#include <stdexcept>

// The store could not do what it was asked; nothing of that call was kept.
class StoreFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
