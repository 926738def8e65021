#pragma once
#include <QPixmap>
#include <functional>

class QLabel;

namespace hub {

// The picture in the workbench status bar's glyph panel. It is one state, shared by the
// schema tree and the object tabs: which picture list the status bar uses (its own tab
// pictures, or the tree's while the user works in the tree) and the index into it. The
// panel is redrawn whenever either changes, so a switch of lists alone shows the same
// index from the other list, as the status bar of the original layout did.
class StatusGlyph {
public:
    enum class Pictures { Status, Tree };
    using PictureSource = std::function<QPixmap(int)>;

    StatusGlyph(QLabel *panel, PictureSource statusPictures, PictureSource treePictures);

    Pictures pictures() const { return m_pictures; }
    int index() const { return m_index; }

    // The status bar takes a picture list; the panel shows the current index from it.
    void usePictures(Pictures pictures);
    // The panel shows the picture of this index from the current list.
    void showIndex(int index);

private:
    void redraw();

    QLabel *m_panel;
    PictureSource m_statusPictures;
    PictureSource m_treePictures;
    Pictures m_pictures = Pictures::Status;
    int m_index = -1; // nothing shown yet
};

} // namespace hub
