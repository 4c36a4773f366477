#pragma once
// The caption a field shows (a grid's title, the name a refusal gives it) when
// its screen gives it none: the column names of the shop's tables read as
// Portuguese words, "codigofornecedor" as "Código de Barras", "precovenda" as
// "Preço Venda", "id_fornecedor" as "Id Fornecedor". No widgets, no database.
#include <QString>

// The readable caption of a column name: the names the shop knows by another
// word first ("recno" is "Registro"), then the name split into the words of the
// tables' vocabulary, each with its accents and a capital; a part that is no
// known word keeps its letters, with a capital.
QString LegendaLegivelCampo(const QString& Campo);
