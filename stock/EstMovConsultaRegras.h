#pragma once
// The F3/F4 lookups of the movement screen's item columns: which table the
// lookup lists, the column searched and copied into the item, its title, the
// columns shown beside it, the editor right and the filter (values bound by
// name). No widgets: the screen opens the lookup it is given.
#include <QDate>
#include <QString>

#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovTipos.h"

struct ConsultaItemMovimento {
  enum class Acao {
    Nenhuma,      // the key is not a lookup of this column
    Tabela,       // the lookup below
    Produtos,     // the product search window
  };
  Acao Tipo = Acao::Nenhuma;
  QString Tabela, Banco, Coluna, Copia, Destino, Filtro;
  ParametrosSql Parametros;
  QString Titulo, Extra1, Extra2;
  int Largura1 = 0, Largura2 = 0, Largura3 = 0, Base = 0;
  QString TabelaEdicao, Direito;
  QString ColunaDepois;  // the item column selected afterwards ("" the same)
  bool Existe() const { return Tipo != Acao::Nenhuma; }
};

// Tecla is VK_F3 or VK_F4; Coluna the item column selected; Codigo and Empresa
// the item's product and the header's company; Hoje the server date (batches of
// an exit valid from it).
ConsultaItemMovimento ConsultaColunaItem(int Tecla, const QString& Coluna, TipoMovimento Tipo, const QString& Codigo,
                                         const QString& Empresa, const QDate& Hoje);
