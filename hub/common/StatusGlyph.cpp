/*
 * Keeps the glyph panel's current picture list and index, and redraws the label only when one of
 * the two actually changes.
 */
#include "StatusGlyph.h"

#include <QLabel>

namespace hub {

StatusGlyph::StatusGlyph(QLabel *panel, PictureSource statusPictures, PictureSource treePictures)
    : m_panel(panel), m_statusPictures(std::move(statusPictures)), m_treePictures(std::move(treePictures))
{
}

void StatusGlyph::usePictures(Pictures pictures)
{
    if (m_pictures == pictures)
        return;
    m_pictures = pictures;
    redraw();
}

void StatusGlyph::showIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    redraw();
}

void StatusGlyph::redraw()
{
    // Until an index has been set, or without a panel, nothing is drawn; a list with an empty
    // source clears the picture.
    if (!m_panel || m_index < 0)
        return;
    const PictureSource &source = m_pictures == Pictures::Tree ? m_treePictures : m_statusPictures;
    m_panel->setPixmap(source ? source(m_index) : QPixmap());
}

} // namespace hub
