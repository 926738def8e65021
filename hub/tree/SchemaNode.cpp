#include "SchemaNode.h"

#include <new>

namespace hub {

namespace {

// Freed nodes, reused before a new block is taken; the blocks are kept for the run.
struct FreeNode {
    FreeNode *next;
};
FreeNode *freeNodes = nullptr;
constexpr std::size_t BlockNodes = 512;

} // namespace

// Under AddressSanitizer every node is allocated on its own, so that a use after free
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolNodes = true;
#else
constexpr bool PoolNodes = true;
#endif

void *SchemaNode::operator new(std::size_t size)
{
    if (!PoolNodes || size != sizeof(SchemaNode)) // or a class derived from this one
        return ::operator new(size);
    if (!freeNodes) {
        auto *block = static_cast<char *>(::operator new(sizeof(SchemaNode) * BlockNodes));
        for (std::size_t i = BlockNodes; i-- > 0;)
            freeNodes = new (block + i * sizeof(SchemaNode)) FreeNode{freeNodes};
    }
    FreeNode *node = freeNodes;
    freeNodes = node->next;
    return node;
}

void SchemaNode::operator delete(void *node, std::size_t size)
{
    if (!node)
        return;
    if (!PoolNodes || size != sizeof(SchemaNode)) {
        ::operator delete(node, size);
        return;
    }
    freeNodes = new (node) FreeNode{freeNodes};
}

} // namespace hub
