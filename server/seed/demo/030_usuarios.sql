-- The sample users completed as the user screens keep them: branch ids,
-- sales profiles, a locality row each, the history row of their creation,
-- and a small commercial hierarchy in both product lines.

UPDATE usuarios SET ID_SUCURSAL = '1', ID_PERFIL = 'SUP', ID_PERFIL_PRIVADA = 'SUP' WHERE ID_USUARIO = 2;
UPDATE usuarios SET ID_SUCURSAL = '1', ID_PERFIL = 'GCA', ID_PERFIL_PRIVADA = 'GAG' WHERE ID_USUARIO = 3;
UPDATE usuarios SET ID_SUCURSAL = '2', ID_PERFIL = 'AGE', ID_PERFIL_PRIVADA = 'AGE' WHERE ID_USUARIO = 4;
UPDATE usuarios SET ID_SUCURSAL = '3', ID_PERFIL = 'ADM', ID_PERFIL_PRIVADA = 'ADM' WHERE ID_USUARIO = 5;

INSERT INTO usuarios_localidad (ID_CORR, ID_USUARIO, ID_LOCALIDAD, ID_USUARIOING, FECHA_ING) VALUES
    (1, 2, '1', 1, datetime('now', 'localtime')),
    (2, 3, '1', 1, datetime('now', 'localtime')),
    (3, 4, '1', 1, datetime('now', 'localtime')),
    (4, 5, '2', 1, datetime('now', 'localtime'));

INSERT INTO usuarios_respaldo (ID_CORR, ID_USUARIO, LOGIN, FECHA, NOMBRE, APELLIDO, ID_SUCURSAL, CODIGO_TRAB,
                               ID_PERFIL, DNI, ID_USUARIOING, HABILITADO, INTENTOS, ID_PERFIL_PRIVADA,
                               PASS_RESETEADA, MAIL, COTI_RRVV, COTI_PRIV, POL, PENS, SETUP, RES, ID_LOCALIDAD,
                               ACCION)
SELECT u.ID_USUARIO - 1, u.ID_USUARIO, u.LOGIN, u.FECHA_ING, u.NOMBRE, u.APELLIDO, u.ID_SUCURSAL, u.CODIGO_TRAB,
       u.ID_PERFIL, u.DNI, 1, 'S', '0', u.ID_PERFIL_PRIVADA, 'S', u.MAIL, u.COTI_RRVV, u.COTI_PRIV, u.POL, u.PENS,
       u.SETUP, u.RES, l.ID_LOCALIDAD, 'CREA'
  FROM usuarios u JOIN usuarios_localidad l ON l.ID_USUARIO = u.ID_USUARIO AND l.VIGENTE = 'S'
 WHERE u.ID_USUARIO BETWEEN 2 AND 5;

-- Jorge Rojas manages María Quispe, who supervises Lucía Flores, in both lines.
INSERT INTO relaciones_rrvv (CORR, ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES
    (1, 3, 2, 1, datetime('now', 'localtime')),
    (2, 2, 4, 1, datetime('now', 'localtime'));
INSERT INTO relaciones_privada (CORR, ID_USUARIOJEF, ID_USUARIOSUB, ID_USUARIOING, FECHA_ING) VALUES
    (1, 3, 2, 1, datetime('now', 'localtime')),
    (2, 2, 4, 1, datetime('now', 'localtime'));
