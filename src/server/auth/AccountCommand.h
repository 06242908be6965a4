#pragma once

#include "server/store/MenuStore.h"

#include <string>
#include <vector>

// "vedorin-server account add|passwd|remove|list": the accounts kept in the
// store. Returns the exit code: 0 done, 1 not done (told on stderr), 2 wrong
// arguments.
namespace AccountCommand {

int run(MenuStore &store, const std::vector<std::string> &args);

} // namespace AccountCommand
