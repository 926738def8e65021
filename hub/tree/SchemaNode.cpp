#include "SchemaNode.h"

#include "core/PoolPoisoning.h"

#include <new>
#include <vector>

namespace hub {

namespace {

// Freed nodes, reused before a new block is taken; the blocks are kept for the run. A
// node on the list is marked kept (link included), so that a use after free is reported.
struct FreeNode {
    FreeNode *next;
};
FreeNode *freeNodes = nullptr;
constexpr std::size_t BlockNodes = 512;

// Every block taken. The leak checker reads no pointer in poisoned memory, so the free
// list's links do not hold the blocks for it; this list does, and is never destroyed, so
// that it still holds them when the leak check runs at exit.
std::vector<void *> &blocks()
{
    static auto *taken = new std::vector<void *>;
    return *taken;
}

} // namespace

void *SchemaNode::operator new(std::size_t size)
{
    if (size != sizeof(SchemaNode)) // a class derived from this one
        return ::operator new(size);
    if (!freeNodes) {
        auto *block = static_cast<char *>(::operator new(sizeof(SchemaNode) * BlockNodes));
        blocks().push_back(block);
        for (std::size_t i = BlockNodes; i-- > 0;) {
            freeNodes = new (block + i * sizeof(SchemaNode)) FreeNode{freeNodes};
            vandrel::pool::markKept(freeNodes, sizeof(SchemaNode));
        }
    }
    FreeNode *node = freeNodes;
    vandrel::pool::markInUse(node, sizeof(SchemaNode));
    freeNodes = node->next;
    return node;
}

void SchemaNode::operator delete(void *node, std::size_t size)
{
    if (!node)
        return;
    if (size != sizeof(SchemaNode)) {
        ::operator delete(node, size);
        return;
    }
    freeNodes = new (node) FreeNode{freeNodes};
    vandrel::pool::markKept(node, sizeof(SchemaNode));
}

} // namespace hub
