-- Failed logins are recorded first in a companion file next to the database
-- (<database>-ingresos), numbered, as soon as they are answered, and merged
-- into usuarios when the write lock is free. `ultimo` is the number of the
-- last change merged, written in the same transaction as the change, so a
-- change is merged once whatever stops the server in between.
CREATE TABLE ingresos_aplicados (ultimo INTEGER NOT NULL);
INSERT INTO ingresos_aplicados (ultimo) VALUES (0);
