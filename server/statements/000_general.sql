-- Statements every session may need, whatever screen is open.

-- The server's local time; the login form reads it before anyone logs in.
-- name: Q_FechaSystem
-- kind: query
-- access: public
-- rights: none
SELECT strftime('%d/%m/%Y %H:%M:%S', 'now', 'localtime');
