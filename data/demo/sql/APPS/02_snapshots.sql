-- Container tables of APPS's snapshots (the dictionary describes them in SYS); a
-- cross-owner script fills them the way their last refresh did.

CREATE TABLE XX_VENDOR_BALANCES_MV (
    VENDOR_ID      NUMBER(15)    NOT NULL,
    VENDOR_NAME    VARCHAR2(240) NOT NULL,
    CURRENCY_CODE  VARCHAR2(15)  NOT NULL,
    OPEN_INVOICES  NUMBER,
    OPEN_AMOUNT    NUMBER
);

CREATE TABLE XX_OPEN_PO_LINES_MV (
    PO_NUMBER         VARCHAR2(20)  NOT NULL,
    LINE_NUM          NUMBER        NOT NULL,
    ITEM_DESCRIPTION  VARCHAR2(240),
    OPEN_QUANTITY     NUMBER
);
