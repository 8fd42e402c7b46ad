#pragma once

#include <QString>

#include <array>

/// Frees texts that mostly share a few allocations (a page's reading makes the texts of a few
/// ads in one, and a text sent again is an earlier one's) with one atomic subtraction per
/// allocation instead of one per text: one atomic change per text dominated the freeing of a
/// page. A text taken whose data is that of one of the first few allocations taken is left null
/// without giving back its reference, which goes back with the others when this ends; any other
/// text is left as it is, to be freed as any string is. The sum of references does not change,
/// so a copy held elsewhere stays valid.
class SharedTextRelease
{
public:
    SharedTextRelease() = default;
    SharedTextRelease(const SharedTextRelease &) = delete;
    SharedTextRelease &operator=(const SharedTextRelease &) = delete;

    void take(QString &text) noexcept
    {
        QString::DataPointer &data = text.data_ptr();
        if (!data.d)
            return;
        for (Block &block : m_blocks) {
            if (!block.data)
                block.data = data.d;
            else if (block.data != data.d)
                continue;
            data.d = nullptr; // its destructor now does nothing
            ++block.taken;
            return;
        }
    }

    ~SharedTextRelease()
    {
        for (const Block &block : m_blocks) {
            if (!block.data)
                return;
            if (block.data->ref_.fetchAndSubOrdered(block.taken) == block.taken)
                QTypedArrayData<char16_t>::deallocate(block.data);
        }
    }

private:
    struct Block
    {
        QTypedArrayData<char16_t> *data = nullptr;
        int taken = 0;
    };
    std::array<Block, 4> m_blocks;
};
