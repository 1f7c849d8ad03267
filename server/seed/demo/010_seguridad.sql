-- Sample users and a read-only style profile for demonstrations. The
-- server gives every user without a password a generated one and prints it.

INSERT INTO accesos (ID_ACCESO, VERS, ID_VIGENTE, USUARIO_CREA, FECHA_CREA, USUARIO_ELIM, FECHA_ELIM, NOMBRE, MODULO,
                     AC_1, AC_2, AC_3, AC_4, AC_5, AC_6, AC_7, AC_8, AC_9, AC_10, AC_11, AC_12, AC_13, AC_14, AC_15, AC_16, AC_17, AC_18, AC_19, AC_20, AC_21, AC_22, AC_23, AC_24, AC_25, AC_26, AC_27, AC_28, AC_29, AC_30, AC_31, AC_32, AC_33, AC_34, AC_35, AC_36, AC_37, AC_38, AC_39, AC_40, AC_41, AC_42, AC_43, AC_44, AC_45, AC_46, AC_47, AC_48, AC_49)
VALUES (2, 1, 'S', 1, datetime('now', 'localtime'), 1, '1899-01-01 00:00:00', 'CONSULTA', 'SET',
        'S', 'S', 'S', 'S', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N');

INSERT INTO usuarios (ID_USUARIO, LOGIN, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB, DNI, ID_USUARIOING, HABILITADO,
                      INTENTOS, PASS_RESETEADA, MAIL, COTI_RRVV, COTI_PRIV, SETUP, VIGENTE, ES_ADMIN, FECHA_ING)
VALUES
    (2, 'mquispe', 'MARIA', 'QUISPE HUAMAN', '001', 'T0142', '41852367', 1, 'S', 0, 'N',
     'mquispe@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime')),
    (3, 'jrojas', 'JORGE', 'ROJAS PAREDES', '001', 'T0187', '10293847', 1, 'S', 0, 'N',
     'jrojas@zoziz.pe', 0, 0, 1, 'S', 'N', datetime('now', 'localtime')),
    (4, 'lflores', 'LUCIA', 'FLORES CHAVEZ', '002', 'T0203', '45781236', 1, 'N', 5, 'N',
     'lflores@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime')),
    (5, 'cmendoza', 'CARLOS', 'MENDOZA RIOS', '003', 'T0219', '70125489', 1, 'S', 0, 'S',
     'cmendoza@zoziz.pe', 0, 0, 2, 'S', 'N', datetime('now', 'localtime'));
