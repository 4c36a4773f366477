#pragma once
// The sale price kinds of the shop ("1" sale, "2" promotion, "3" resale, "4"
// resale promotion; "0" all of them, on the till only) as the settings choose
// them: the till's price combo and the price column the other screens that
// price an item take.
#include <QString>

// The position of the price combo that TipoPrecoAplicar selects, and whether the
// combo stays enabled: empty or "1" the first, else the smallest of the digits
// 2 to 5 it holds less one, the combo disabled.
int PosicaoTipoPrecoAplicar(const QString& TipoPrecoAplicar, bool& Habilitado);
// The price kind of a combo position (the combo starts with "Todos" unless
// PrecoTodos is on).
QString TipoPrecoDaPosicao(int Posicao, bool PrecoTodos);
// The price column the shop sells by: the kind the till starts with, "1" when
// that is all of them.
QString TipoPrecoVendaDaLoja(const QString& TipoPrecoAplicar, bool PrecoTodos);
