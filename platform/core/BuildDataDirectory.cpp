// The build's data folder, in a unit of its own that includes nothing: it is an absolute
// path, so this unit differs between two clones of the checkout, and DataPaths.cpp, which
// reads it, stays the same for both (the compiler cache reuses it).
#ifndef VANDREL_BUILD_DATA_DIR
#define VANDREL_BUILD_DATA_DIR ""
#endif

namespace vandrel {

const char *buildDataDirectory()
{
    return VANDREL_BUILD_DATA_DIR;
}

} // namespace vandrel
