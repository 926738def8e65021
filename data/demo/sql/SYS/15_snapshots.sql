-- Snapshots of APPS: their container tables are real (APPS's scripts create them and
-- a cross-owner script refreshes them); here the dictionary records the queries and
-- the last refresh. The second one failed at its last refresh (ERROR is not 0).

INSERT INTO ALL_SNAPSHOTS (OWNER, NAME, TABLE_NAME, MASTER_VIEW, MASTER_OWNER, MASTER, MASTER_LINK, CAN_USE_LOG, UPDATABLE, REFRESH_METHOD,
                           LAST_REFRESH, ERROR, FR_OPERATIONS, CR_OPERATIONS, TYPE, NEXT, START_WITH, REFRESH_GROUP, QUERY, STATUS,
                           REFRESH_MODE, PREBUILT)
VALUES
    ('APPS', 'XX_VENDOR_BALANCES_MV', 'XX_VENDOR_BALANCES_MV', NULL, 'AP', 'AP_INVOICES_ALL', NULL, 'NO', 'NO', 'COMPLETE',
     '2002-11-18 02:30:00', 0, 'REGENERATE', 'REGENERATE', 'COMPLETE', 'TRUNC(SYSDATE + 1) + 2.5/24', '2002-11-18 02:30:00', 21,
     'SELECT i.vendor_id, v.vendor_name, i.invoice_currency_code currency_code,' || char(10) ||
     '       COUNT(*) open_invoices,' || char(10) ||
     '       SUM(i.invoice_amount - NVL(i.amount_paid, 0)) open_amount' || char(10) ||
     'FROM   ap.ap_invoices_all i, po.po_vendors v' || char(10) ||
     'WHERE  v.vendor_id = i.vendor_id' || char(10) ||
     'AND    i.cancelled_date IS NULL' || char(10) ||
     'AND    i.payment_status_flag <> ''Y''' || char(10) ||
     'GROUP  BY i.vendor_id, v.vendor_name, i.invoice_currency_code',
     'VALID', 'DEMAND', 'NO'),
    ('APPS', 'XX_OPEN_PO_LINES_MV', 'XX_OPEN_PO_LINES_MV', NULL, 'PO', 'PO_LINES_ALL', NULL, 'NO', 'NO', 'COMPLETE',
     '2002-10-31 02:30:00', 12008, 'REGENERATE', 'REGENERATE', 'COMPLETE', 'TRUNC(SYSDATE + 1) + 2.5/24', '2002-10-31 02:30:00', 22,
     'SELECT h.segment1 po_number, l.line_num, l.item_description,' || char(10) ||
     '       l.quantity - NVL(ll.quantity_received, 0) open_quantity' || char(10) ||
     'FROM   po.po_headers_all h, po.po_lines_all l, po.po_line_locations_all ll' || char(10) ||
     'WHERE  l.po_header_id = h.po_header_id' || char(10) ||
     'AND    ll.po_line_id = l.po_line_id' || char(10) ||
     'AND    h.closed_code = ''OPEN''',
     'INVALID', 'DEMAND', 'NO');
