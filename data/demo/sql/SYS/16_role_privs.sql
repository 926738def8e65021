-- Roles granted to users and roles, as the installer reads them before it grants DBA
-- (an account that already holds DBA keeps it when the installer closes).

CREATE TABLE DBA_ROLE_PRIVS (
    GRANTEE       VARCHAR2(30) NOT NULL,
    GRANTED_ROLE  VARCHAR2(30) NOT NULL,
    ADMIN_OPTION  VARCHAR2(3),
    DEFAULT_ROLE  VARCHAR2(3)
);
CREATE UNIQUE INDEX I_DBA_ROLE_PRIVS ON DBA_ROLE_PRIVS (GRANTEE, GRANTED_ROLE);

INSERT INTO DBA_ROLE_PRIVS (GRANTEE, GRANTED_ROLE, ADMIN_OPTION, DEFAULT_ROLE) VALUES
    ('SYS',     'DBA',      'YES', 'YES'),
    ('SYS',     'CONNECT',  'YES', 'YES'),
    ('SYS',     'RESOURCE', 'YES', 'YES'),
    ('SCOTT',   'CONNECT',  'NO',  'YES'),
    ('SCOTT',   'RESOURCE', 'NO',  'YES'),
    ('APPLSYS', 'CONNECT',  'NO',  'YES'),
    ('APPLSYS', 'RESOURCE', 'NO',  'YES'),
    ('APPS',    'CONNECT',  'NO',  'YES'),
    ('APPS',    'RESOURCE', 'NO',  'YES'),
    ('GL',      'CONNECT',  'NO',  'YES'),
    ('AP',      'CONNECT',  'NO',  'YES'),
    ('PO',      'CONNECT',  'NO',  'YES'),
    ('HR',      'CONNECT',  'NO',  'YES'),
    ('KRV',     'CONNECT',  'NO',  'YES');
