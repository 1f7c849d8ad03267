-- Retiring a user never locks the system out: a session cannot retire its
-- own user (the retiring statements write the session's user into
-- ID_USUARIOELIM), and the last current administrator stays. The refusal
-- reaches the client as "RECHAZO <code word> <text>" and is answered with
-- that code word.
CREATE TRIGGER usuarios_retiro_propio
BEFORE UPDATE OF VIGENTE ON usuarios
WHEN OLD.VIGENTE = 'S' AND NEW.VIGENTE = 'N' AND NEW.ID_USUARIOELIM = OLD.ID_USUARIO
BEGIN
    SELECT RAISE(ABORT, 'RECHAZO USUARIO_PROPIO Un usuario no puede eliminarse a sí mismo.');
END;

CREATE TRIGGER usuarios_retiro_ultimo_administrador
BEFORE UPDATE OF VIGENTE ON usuarios
WHEN OLD.VIGENTE = 'S' AND NEW.VIGENTE = 'N' AND OLD.ES_ADMIN = 'S'
 AND NOT EXISTS (SELECT 1 FROM usuarios o
                  WHERE o.VIGENTE = 'S' AND o.ES_ADMIN = 'S' AND o.ID_USUARIO <> OLD.ID_USUARIO)
BEGIN
    SELECT RAISE(ABORT, 'RECHAZO ULTIMO_ADMINISTRADOR No se puede eliminar al último administrador vigente.');
END;
