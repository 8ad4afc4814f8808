#include "skeleton.h"

static const std::string Rule =
    "//---------------------------------------------------------------------------\r\n";

std::string ExpectedSource(const std::string &moduleName)
{
    return Rule + "#include \"" + moduleName + ".h\"\r\n" + "\r\n" + Rule;
}

std::string ExpectedHeader(const std::string &moduleName)
{
    return Rule + "#ifndef " + moduleName + "H\r\n" + "#define " + moduleName + "H\r\n" + Rule +
           Rule + "#endif\r\n";
}
