-- Statements every session may need, whatever screen is open.

-- name: Q_FechaSystem
-- kind: query
-- rights: none
SELECT strftime('%d/%m/%Y %H:%M:%S', 'now', 'localtime');
