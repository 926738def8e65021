-- Code objects: packages and their bodies, procedures, functions, an object type, and
-- the stored source of two triggers. SQLite keeps no such objects, so their
-- dictionary rows are written here: ALL_OBJECTS (with the status of the last compile)
-- and ALL_SOURCE, one row per line, each line ending with its line feed as the
-- database stores it. The source is written once, below, and split into lines.

CREATE TEMP TABLE CODE_OBJECTS (OWNER TEXT, NAME TEXT, TYPE TEXT, STATUS TEXT, CREATED TEXT, LAST_DDL_TIME TEXT, SOURCE TEXT);

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_INVOICE_UTIL', 'PACKAGE', 'VALID', '2001-11-05 10:20:00', '2002-06-14 16:45:10',
'PACKAGE XX_INVOICE_UTIL AS
  -- Site extensions for Payables invoices.

  -- Total of an invoice''s distribution lines.
  FUNCTION invoice_total (p_invoice_id IN NUMBER) RETURN NUMBER;

  -- Open amount of a supplier''s invoices on a date.
  FUNCTION invoice_total (p_vendor_id IN NUMBER,
                          p_as_of     IN DATE) RETURN NUMBER;

  -- Records an approval step in XX_INVOICE_APPROVALS.
  PROCEDURE approve (p_invoice_id  IN NUMBER,
                     p_approver_id IN NUMBER,
                     p_note        IN VARCHAR2 DEFAULT NULL);

  -- Suggests the next free invoice number of a supplier.
  PROCEDURE next_invoice_num (p_vendor_id   IN     NUMBER,
                              p_invoice_num IN OUT VARCHAR2,
                              p_status         OUT VARCHAR2);
END XX_INVOICE_UTIL;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_INVOICE_UTIL', 'PACKAGE BODY', 'VALID', '2001-11-05 10:20:05', '2002-06-14 16:45:12',
'PACKAGE BODY XX_INVOICE_UTIL AS

  FUNCTION invoice_total (p_invoice_id IN NUMBER) RETURN NUMBER IS
    l_total NUMBER;
  BEGIN
    SELECT NVL(SUM(amount), 0)
    INTO   l_total
    FROM   ap_invoice_distributions_all
    WHERE  invoice_id = p_invoice_id;
    RETURN l_total;
  END invoice_total;

  FUNCTION invoice_total (p_vendor_id IN NUMBER,
                          p_as_of     IN DATE) RETURN NUMBER IS
    l_total NUMBER;
  BEGIN
    SELECT NVL(SUM(invoice_amount - NVL(amount_paid, 0)), 0)
    INTO   l_total
    FROM   ap_invoices_all
    WHERE  vendor_id = p_vendor_id
    AND    invoice_date <= p_as_of
    AND    cancelled_date IS NULL;
    RETURN l_total;
  END invoice_total;

  PROCEDURE approve (p_invoice_id  IN NUMBER,
                     p_approver_id IN NUMBER,
                     p_note        IN VARCHAR2 DEFAULT NULL) IS
    l_next NUMBER;
    l_now  DATE;
  BEGIN
    SELECT SYSDATE INTO l_now FROM dual;
    SELECT NVL(MAX(sequence_num), 0) + 1
    INTO   l_next
    FROM   xx_invoice_approvals
    WHERE  invoice_id = p_invoice_id;
    INSERT INTO xx_invoice_approvals
      (approval_id, invoice_id, sequence_num, approver_user_id, action_code,
       action_date, note, creation_date, created_by)
    VALUES
      (xx_invoice_approvals_s.NEXTVAL, p_invoice_id, l_next, p_approver_id, ''APPROVED'',
       l_now, p_note, l_now, p_approver_id);
  END approve;

  PROCEDURE next_invoice_num (p_vendor_id   IN     NUMBER,
                              p_invoice_num IN OUT VARCHAR2,
                              p_status         OUT VARCHAR2) IS
    l_count NUMBER;
  BEGIN
    SELECT COUNT(*)
    INTO   l_count
    FROM   ap_invoices_all
    WHERE  vendor_id = p_vendor_id
    AND    invoice_num = p_invoice_num;
    IF l_count = 0 THEN
      p_status := ''FREE'';
    ELSE
      p_invoice_num := p_invoice_num || ''-'' || TO_CHAR(l_count + 1);
      p_status := ''RENAMED'';
    END IF;
  END next_invoice_num;

END XX_INVOICE_UTIL;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_PO_UTIL', 'PACKAGE', 'VALID', '2002-03-18 09:05:00', '2002-03-18 09:05:00',
'PACKAGE XX_PO_UTIL AS
  -- Site extensions for purchase orders.

  FUNCTION open_amount (p_po_header_id IN NUMBER) RETURN NUMBER;

  PROCEDURE close_order (p_po_header_id IN  NUMBER,
                         p_reason       IN  VARCHAR2,
                         p_closed       OUT VARCHAR2);
END XX_PO_UTIL;
');

-- The body was changed last and no longer compiles: see ALL_ERRORS.
INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_PO_UTIL', 'PACKAGE BODY', 'INVALID', '2002-03-18 09:05:04', '2002-11-12 17:31:48',
'PACKAGE BODY XX_PO_UTIL AS

  FUNCTION open_amount (p_po_header_id IN NUMBER) RETURN NUMBER IS
    l_open NUMBER;
  BEGIN
    SELECT SUM(l.unit_price * l.quantity) - SUM(NVL(d.amount_billed, 0))
    INTO   l_open
    FROM   po_lines_all l, po_distributions_all d
    WHERE  d.po_line_id = l.po_line_id
    AND    l.po_header_id = p_po_header_id;
    RETURN NVL(l_open, 0);
  END open_amount;

  PROCEDURE close_order (p_po_header_id IN  NUMBER,
                         p_reason       IN  VARCHAR2,
                         p_closed       OUT VARCHAR2) IS
    l_buyer po_headers_all.buyer_id%TYPE;
  BEGIN
    SELECT buyer_id INTO l_buyer
    FROM   po_headers_all
    WHERE  po_header_id = p_po_header_id;
    UPDATE po_headers_all
    SET    closed_code = ''CLOSED'',
           closed_date = SYSDATE,
           comments    = comments || '' ('' || p_reason || '')''
    WHERE  po_header_id = p_po_header_id
    RETURNING closed_code INTO p_closed
  END close_order;

END XX_PO_UTIL;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_GET_VENDOR_NAME', 'PROCEDURE', 'VALID', '2001-11-05 10:22:00', '2001-11-05 10:22:00',
'PROCEDURE XX_GET_VENDOR_NAME (P_ID   IN  NUMBER,
                              P_NAME OUT VARCHAR2) IS
BEGIN
  SELECT vendor_name
  INTO   P_NAME
  FROM   po_vendors
  WHERE  vendor_id = P_ID;
EXCEPTION
  WHEN NO_DATA_FOUND THEN
    P_NAME := NULL;
END XX_GET_VENDOR_NAME;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_PURGE_INTERFACE_ERRORS', 'PROCEDURE', 'VALID', '2002-01-21 14:00:00', '2002-01-21 14:00:00',
'PROCEDURE XX_PURGE_INTERFACE_ERRORS IS
  -- Removes resolved interface errors older than a month.
BEGIN
  DELETE FROM xx_interface_errors
  WHERE  resolved_flag = ''Y''
  AND    creation_date < ADD_MONTHS(SYSDATE, -1);
  COMMIT;
END XX_PURGE_INTERFACE_ERRORS;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_FORMAT_ACCOUNT', 'FUNCTION', 'VALID', '2001-11-05 10:25:00', '2002-02-04 11:10:00',
'FUNCTION XX_FORMAT_ACCOUNT (p_ccid IN NUMBER) RETURN VARCHAR2 IS
  l_account VARCHAR2(200);
BEGIN
  SELECT segment1 || ''-'' || segment2 || ''-'' || segment3 || ''-'' || segment4 || ''-'' || segment5
  INTO   l_account
  FROM   gl_code_combinations
  WHERE  code_combination_id = p_ccid;
  RETURN l_account;
EXCEPTION
  WHEN NO_DATA_FOUND THEN
    RETURN NULL;
END XX_FORMAT_ACCOUNT;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_NEXT_BUSINESS_DAY', 'FUNCTION', 'VALID', '2002-01-21 14:05:00', '2002-01-21 14:05:00',
'FUNCTION XX_NEXT_BUSINESS_DAY (p_date IN OUT DATE,
                               p_days IN     NUMBER DEFAULT 1) RETURN NUMBER IS
  -- Moves p_date forward by p_days working days; returns the calendar days moved.
  l_start DATE := p_date;
  l_left  NUMBER := p_days;
BEGIN
  WHILE l_left > 0 LOOP
    p_date := p_date + 1;
    IF TO_CHAR(p_date, ''DY'', ''NLS_DATE_LANGUAGE=AMERICAN'') NOT IN (''SAT'', ''SUN'') THEN
      l_left := l_left - 1;
    END IF;
  END LOOP;
  RETURN p_date - l_start;
END XX_NEXT_BUSINESS_DAY;
');

-- Refers to a table that was never installed: see ALL_ERRORS.
INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_VENDOR_RISK_SCORE', 'FUNCTION', 'INVALID', '2002-09-09 15:40:00', '2002-09-09 15:52:13',
'FUNCTION XX_VENDOR_RISK_SCORE (p_vendor_id IN NUMBER) RETURN NUMBER IS
  l_score NUMBER;
BEGIN
  SELECT risk_score
  INTO   l_score
  FROM   xx_vendor_ratings
  WHERE  vendor_id = p_vendor_id;
  RETURN l_score;
END XX_VENDOR_RISK_SCORE;
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_AMOUNT_T', 'TYPE', 'VALID', '2002-04-02 10:00:00', '2002-04-02 10:00:00',
'TYPE XX_AMOUNT_T AS OBJECT (
  amount        NUMBER,
  currency_code VARCHAR2(15),
  MEMBER FUNCTION formatted RETURN VARCHAR2
);
');

INSERT INTO CODE_OBJECTS VALUES ('APPS', 'XX_AMOUNT_T', 'TYPE BODY', 'VALID', '2002-04-02 10:00:02', '2002-04-02 10:00:02',
'TYPE BODY XX_AMOUNT_T AS
  MEMBER FUNCTION formatted RETURN VARCHAR2 IS
  BEGIN
    RETURN TO_CHAR(amount, ''FM999,999,990.00'') || '' '' || currency_code;
  END formatted;
END;
');

INSERT INTO CODE_OBJECTS VALUES ('SCOTT', 'RAISE_SALARY', 'PROCEDURE', 'VALID', '2001-02-27 10:00:00', '2001-02-27 10:00:00',
'PROCEDURE RAISE_SALARY (p_empno   IN NUMBER,
                        p_percent IN NUMBER DEFAULT 10) IS
BEGIN
  UPDATE emp
  SET    sal = sal * (1 + p_percent / 100)
  WHERE  empno = p_empno;
END RAISE_SALARY;
');

INSERT INTO CODE_OBJECTS VALUES ('SCOTT', 'DEPT_TOTAL_SAL', 'FUNCTION', 'VALID', '2001-02-27 10:05:00', '2001-02-27 10:05:00',
'FUNCTION DEPT_TOTAL_SAL (p_deptno IN NUMBER) RETURN NUMBER IS
  l_total NUMBER;
  l_today DATE;
BEGIN
  SELECT SYSDATE INTO l_today FROM dual;
  SELECT NVL(SUM(sal + NVL(comm, 0)), 0)
  INTO   l_total
  FROM   emp
  WHERE  deptno = p_deptno
  AND    hiredate <= l_today;
  RETURN l_total;
END DEPT_TOTAL_SAL;
');

-- The source of two of the real triggers as it was written for the database; the
-- dictionary keeps none for SCOTT's EMP_SAL_CHECK, whose text is rebuilt from ALL_TRIGGERS.
INSERT INTO CODE_OBJECTS VALUES ('PO', 'PO_HEADERS_T1', 'TRIGGER', NULL, NULL, NULL,
'TRIGGER PO_HEADERS_T1
BEFORE DELETE ON PO_HEADERS_ALL
FOR EACH ROW
WHEN (old.approved_flag = ''Y'')
BEGIN
  raise_application_error(-20001, ''An approved purchase order cannot be deleted'');
END;
');

INSERT INTO CODE_OBJECTS VALUES ('AP', 'AP_CHECKS_VOID_T', 'TRIGGER', NULL, NULL, NULL,
'TRIGGER AP_CHECKS_VOID_T
AFTER UPDATE OF STATUS_LOOKUP_CODE ON AP_CHECKS_ALL
FOR EACH ROW
WHEN (new.status_lookup_code = ''VOIDED'' AND old.void_date IS NULL)
BEGIN
  :new.void_date := SYSDATE;
END;
');

-- Object ids follow the creation times; triggers have theirs from the real schema.
INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, DATA_OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, TIMESTAMP,
                         STATUS, TEMPORARY, GENERATED, SECONDARY)
SELECT OWNER, NAME, 30000 + ROW_NUMBER() OVER (ORDER BY CREATED, OWNER, NAME, TYPE), NULL, TYPE, CREATED, LAST_DDL_TIME,
       replace(LAST_DDL_TIME, ' ', ':'), STATUS, 'N', 'N', 'N'
FROM CODE_OBJECTS
WHERE TYPE <> 'TRIGGER';

WITH RECURSIVE SOURCE_LINES (OWNER, NAME, TYPE, LINE, TEXT, REST) AS (
    SELECT OWNER, NAME, TYPE, 0, NULL, SOURCE FROM CODE_OBJECTS
    UNION ALL
    SELECT OWNER, NAME, TYPE, LINE + 1,
           CASE WHEN instr(REST, char(10)) > 0 THEN substr(REST, 1, instr(REST, char(10))) ELSE REST END,
           CASE WHEN instr(REST, char(10)) > 0 THEN substr(REST, instr(REST, char(10)) + 1) ELSE '' END
    FROM SOURCE_LINES
    WHERE REST <> ''
)
INSERT INTO ALL_SOURCE (OWNER, NAME, TYPE, LINE, TEXT)
SELECT OWNER, NAME, TYPE, LINE, TEXT FROM SOURCE_LINES WHERE LINE > 0;
