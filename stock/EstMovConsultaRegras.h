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
  QString Titulo, Extra1, Extra2, Extra3;
  // A column read but not shown (the key copied when it is not on show).
  QString Oculta;
  int Largura1 = 0, Largura2 = 0, Largura3 = 0, Largura4 = 0, Base = 0;
  QString TabelaEdicao, Direito;
  QString ColunaDepois;  // the item column selected afterwards ("" the same)
  int ColunasDepois = 0;  // then the selection moves this many columns right
  bool Existe() const { return Tipo != Acao::Nenhuma; }
};

// A lookup over a table of the database Banco ("rede", "tmp" or "Tmp"): the
// column searched, the column copied into the field Destino, the title and up
// to two columns beside it, the searched one taking half of the window.
ConsultaItemMovimento ConsultaTabelaMovimento(const char* Tabela, const char* Banco, const char* Coluna,
                                              const char* Copia, const char* Destino, const char* Titulo,
                                              const char* Extra1 = "", const char* Extra2 = "");
// Sellers and resellers not dismissed (a date before the system's oldest counts
// as none).
const QString& FiltroNaoDemitido();

// Tecla is VK_F3 or VK_F4; Coluna the item column selected; Codigo and Empresa
// the item's product and the header's company; Hoje the server date (batches of
// an exit valid from it).
ConsultaItemMovimento ConsultaColunaItem(int Tecla, const QString& Coluna, TipoMovimento Tipo, const QString& Codigo,
                                         const QString& Empresa, const QDate& Hoje);

// A double click on an item column runs that column's F3 lookup (the product
// search on the code and the description, the seller's list) for every type
// whose double click does not mark the item; those types mark it instead.
bool DuploCliqueItemConsulta(const QString& NomeTipo, const QString& Coluna);
// A double click on a list column runs its F3 lookup: the company, the
// client's name, the nature and the seller.
bool DuploCliqueCabecalhoConsulta(const QString& Coluna);
// The extra condition of the product search opened from a document: the goods
// for own use only where a type takes them (consumption, supplier orders and
// purchases).
QString CondicaoProdutosMovimento(const QString& NomeTipo);
