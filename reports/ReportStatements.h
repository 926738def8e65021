#pragma once
#include <QStringList>

namespace reports {

// The SQL of every report data set, line by line, each text in one place.
// The report list: the names the suite schema marks as enabled.
QStringList reportListSql();

QStringList OracleDataSet1Sql();
QStringList dbsetActVendorSql();
QStringList dbsetLoginSql();
QStringList dbsetPrinterSql();
QStringList dbsetConcSql();
QStringList dbsetincompatSql();
QStringList dbsetParamsSql();
QStringList dbsetValueSql();
QStringList dbsetVTabSql();
QStringList dbsetProfilesSql();
QStringList dbsetReqGrpSql();
QStringList dbsetTableSql();
QStringList dbsetTable1Sql();
QStringList dbsetTable2Sql();
QStringList dbsetTable3Sql();
QStringList dbsetTable5Sql();
QStringList dbsetTable6Sql();
QStringList dbsetTable7Sql();
QStringList dbsetSearchSql();
QStringList DBSetUserRespSql();
QStringList dbsetVendorTaxSql();

} // namespace reports
