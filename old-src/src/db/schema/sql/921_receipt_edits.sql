-- The edits of a saved receipt stamp its header with the time of the last
-- change; the raw-material receipts keep their supplier document's date.
alter table nagldokprzych add column if not exists datamod timestamp;
alter table if exists nagldokprzychs add column if not exists datawystdokzak timestamp;
