#include "skeleton.h"

static const std::string Rule =
    "//---------------------------------------------------------------------------";

std::string ExpectedSource(const std::string &moduleName, const std::string &lineEnd)
{
    return Rule + lineEnd + "#include \"" + moduleName + ".h\"" + lineEnd + lineEnd + Rule +
           lineEnd;
}

std::string ExpectedHeader(const std::string &moduleName, const std::string &lineEnd)
{
    return Rule + lineEnd + "#ifndef " + moduleName + "H" + lineEnd + "#define " + moduleName +
           "H" + lineEnd + Rule + lineEnd + Rule + lineEnd + "#endif" + lineEnd;
}
