#include "UserFolders.h"

#include <cstdlib>

std::string UserFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    if (base && *base == '/') return std::string(base) + "/RK40Cps";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + underHome + "/RK40Cps";
}
