#pragma once
#include <QHeaderView>

class QStandardItemModel;

// The column header of the bind-variable dialog: three sections "Name", "Data Type" and
// "Value", 150 pixels wide each, that the user can resize; the rows below follow them.
class ParamEditorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit ParamEditorHeader(QWidget *parent = nullptr);

    static constexpr int SectionWidth = 150;
    static constexpr int Height = 17;

private:
    QStandardItemModel *m_sections;
};
