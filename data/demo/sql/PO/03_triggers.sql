-- An approved purchase order is closed or cancelled, never deleted.

CREATE TRIGGER PO_HEADERS_T1
BEFORE DELETE ON PO_HEADERS_ALL
FOR EACH ROW
WHEN OLD.APPROVED_FLAG = 'Y'
BEGIN
    SELECT RAISE(ABORT, 'An approved purchase order cannot be deleted');
END;
