/*
 * Builds a fixed-height horizontal header that owns a three-column item model for its labels, so
 * it shows them without a table view supplying a model.
 */
#include "bindvars/ParamEditorHeader.h"

#include <QStandardItemModel>

ParamEditorHeader::ParamEditorHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_sections(new QStandardItemModel(0, 3, this))
{
    m_sections->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Data Type"),
                                           QStringLiteral("Value")});
    setModel(m_sections);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    // Clicks do nothing, while widths stay adjustable through the Interactive mode and the
    // non-stretching last section.
    setSectionsClickable(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(20);
    // Each of the three sections starts at SectionWidth, 150 pixels, giving 450 in all.
    for (int i = 0; i < 3; ++i)
        resizeSection(i, SectionWidth);
    setFixedHeight(Height);
}

#include "moc_ParamEditorHeader.cpp"
