-- Data of every new database: module versions, password validity, the
-- administrators' access profile and the first administrator (whose login
-- is :ADMIN_LOGIN; the server stores the password apart).

INSERT INTO codigos (COD, ID_COD, DESC_COD, ITEM_COD, VALOR, MEMO_MELER) VALUES
    ('VERSIONES', 'V_SET',  'SV35.03', 1, 'SP35.03', 'SetUp'),
    ('VERSIONES', 'V_RRVV', 'SV41.07', 2, 'CR41.07', 'Cotizador RRVV'),
    ('VERSIONES', 'V_PRIV', 'SV12.02', 3, 'CP12.02', 'Cotizador Privada'),
    ('VERSIONES', 'V_POL',  'SV8.15',  4, 'PO8.15',  'Polizas'),
    ('VERSIONES', 'V_PENS', 'SV6.04',  5, 'PE6.04',  'Pensiones'),
    ('VERSIONES', 'V_RES',  'SV3.11',  6, 'RE3.11',  'Reservas'),
    ('PW', 'PW_DIAS_VIGENCIA', 'Días de vigencia de una password', 1, '90', ''),
    ('PW', 'PW_DIAS_AVISO', 'Días antes del vencimiento en que se avisa', 2, '10', '');

INSERT INTO accesos (ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, FECHA_CREA, USUARIO_ELIM, FECHA_ELIM, NOMBRE, MODULO,
                     AC_1, AC_2, AC_3, AC_4, AC_5, AC_6, AC_7, AC_8, AC_9, AC_10, AC_11, AC_12, AC_13, AC_14, AC_15, AC_16, AC_17, AC_18, AC_19, AC_20, AC_21, AC_22, AC_23, AC_24, AC_25, AC_26, AC_27, AC_28, AC_29, AC_30, AC_31, AC_32, AC_33, AC_34, AC_35, AC_36, AC_37, AC_38, AC_39, AC_40, AC_41, AC_42, AC_43, AC_44, AC_45, AC_46, AC_47, AC_48, AC_49)
VALUES (1, 1, 'S', 1, datetime('now', 'localtime'), 1, '1899-01-01 00:00:00', 'Administrador', 'SET',
        'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S');

INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, ID_USUARIOING, HABILITADO, INTENTOS, PASS_RESETEADA,
                      SETUP, VIGENTE, ES_ADMIN, FECHA_ING)
VALUES (1, :ADMIN_LOGIN, 'Administrador', 'del Sistema', 1, 'S', 0, 'S', 1, 'S', 'S', datetime('now', 'localtime'));
