#pragma once
// What the organizer prints, without widgets: the entries of its print panel,
// the three listings over the tree's filter (their query, title and columns) and
// the contact block of the service note.
#include <QList>
#include <QString>
#include <QStringList>

class TZConnection;

// The panel's entries, sorted; the external service order only when its template
// ships with the program.
QStringList EntradasImpressaoOrganizador(bool ModeloOrdemExterna);

struct ColunaListagemOrganizador {
  QString Titulo;
  int Largura = 0;
  QString Campo;
  bool Centro = false;
  bool AutoAjuste = false;
};
struct ListagemOrganizador {
  QString Entrada;  // the panel's text
  QString Titulo;
  QList<ColunaListagemOrganizador> Colunas;
  bool Descricao = false;  // the description under each row
};
// The listing of that panel entry; null for the single-activity prints.
const ListagemOrganizador* ListagemDaEntrada(const QString& Entrada);

// The listing's query over the activity table A and the tree's tail (its values
// are bound by the caller): exactly the activities of the tree, dates as
// "dd/mm/yy".
QString SqlListagemOrganizador(const QString& A, const QString& Cauda);

// The service note's contact, address and phone: the customer register by its
// trade name (the customer of the activity's company Empresa, else the first
// entered of the name), else the prospects by theirs; empty when neither has it.
struct ContatoNotaServico {
  QString Contato, Endereco, Telefone;
};
ContatoNotaServico ContatoDaNotaServico(TZConnection* Rede, const QString& Cliente, const QString& Empresa);
