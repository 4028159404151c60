-- The head-office database starts from the station's shared pieces (the
-- key-filling function and the version table); its version row says so.
update tablesver set wersja = 'Centrala';
