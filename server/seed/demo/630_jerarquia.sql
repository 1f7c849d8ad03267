-- More of the commercial hierarchy, in both product lines: Rosa Torres
-- supervises Pedro Vargas and Elena Castro; Luis Salazar manages no one yet.
INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB, DNI, ID_PERFIL,
                      ID_PERFIL_PRIVADA, ID_USUARIOING, HABILITADO, INTENTOS, PASS_RESETEADA, MAIL, COTI_RRVV,
                      COTI_PRIV, SETUP, VIGENTE, ES_ADMIN, FECHA_ING)
VALUES
    (6, 'rtorres', 'ROSA', 'TORRES LEON', '1', 'T0231', '42517836', 'SUP', 'SUP', 1, 'S', 0, 'S',
     'rtorres@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime')),
    (7, 'pvargas', 'PEDRO', 'VARGAS SOTO', '1', 'T0244', '43628917', 'AGE', 'AGE', 1, 'S', 0, 'S',
     'pvargas@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime')),
    (8, 'ecastro', 'ELENA', 'CASTRO DIAZ', '2', 'T0252', '44739128', 'AGE', 'AGE', 1, 'S', 0, 'S',
     'ecastro@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime')),
    (9, 'lsalazar', 'LUIS', 'SALAZAR VEGA', '1', 'T0265', '45840239', 'GCA', 'GAG', 1, 'S', 0, 'S',
     'lsalazar@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime'));

INSERT INTO usuarios_localidad (ID_CORR, ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING) VALUES
    (5, 6, '1', 1, datetime('now', 'localtime')),
    (6, 7, '1', 1, datetime('now', 'localtime')),
    (7, 8, '2', 1, datetime('now', 'localtime')),
    (8, 9, '1', 1, datetime('now', 'localtime'));

INSERT INTO relaciones_rrvv (CORR, ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES
    (3, 6, 7, 1, datetime('now', 'localtime')),
    (4, 6, 8, 1, datetime('now', 'localtime'));
INSERT INTO relaciones_privada (CORR, ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES
    (3, 6, 7, 1, datetime('now', 'localtime')),
    (4, 6, 8, 1, datetime('now', 'localtime'));
