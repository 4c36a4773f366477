#pragma once
// The filter panel of the lookup-table screen without widgets: which page of the
// panel a table has and the field that takes the focus, how the filled fields of
// a page become the condition placed after the table name (JuncaoTabela), the
// statement a run and a cancel open, and the envelope numbering.
//
// Every typed value goes into the condition through EntreAspas, so an apostrophe
// filters instead of breaking the statement; a field of blanks only is still a
// criterion (rows starting with those blanks).
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TZConnection;

enum class FormaFiltro {
  Comeca,     // column like 'T%'
  Contem,     // column like '%T%'
  Igual,      // column='T'
  DataDesde,  // column>='yyyy-mm-dd'
  DataAte,    // column<='yyyy-mm-dd'
  Data,       // column='yyyy-mm-dd'
  DataHoraDesde,  // column>='yyyy-mm-dd hh:mm:ss'
  DataHoraAte,    // column<='yyyy-mm-dd hh:mm:ss'
  DiaInteiro,     // column within the typed day, midnight to midnight
};

struct CampoFiltro {
  QString Controle;  // the edit of the page (FtCidadeCodigo ...)
  QString Coluna;
  FormaFiltro Forma = FormaFiltro::Comeca;
};

struct PaginaFiltro {
  // How the page builds its condition and statement beyond the plain fields.
  enum Especial {
    Comum,
    Intervencao,
    Modulos,
    BancoStr,
    EstoquePreco,
    Xml,
    Cest,
    KitPrima,
    Correio,
    KitProcesso,
    CalimoPerfil,
    Sintegra,
    Patologia,
    DoseVacina
  };
  QString Pagina;  // PgCidade
  QString Tabela;  // table of the generic dataset; empty for a dedicated dataset
  QString Dados;   // the dedicated dataset (ccustop, Intervencao ...)
  QString Foco;    // the control focused when the panel opens
  std::vector<CampoFiltro> Campos;
  QString Legenda;  // the caption before the row count
  Especial especial = Comum;
};

// The page of the shown table: Tabela is the table of the generic dataset's
// statement (empty when a dedicated dataset is shown), Dados the shown dedicated
// dataset's name. nullptr when the table has no filter (the button stays off).
const PaginaFiltro* PaginaDoFiltro(const QString& Tabela, const QString& Dados);

// The condition of a run (empty when no field was filled): " where " and the
// conditions joined by " and ", or a join with its where. Valor gives a control's
// text ("S" for a ticked box or the selected radio button, empty otherwise).
QString CondicaoFiltro(const PaginaFiltro& P, const std::function<QString(const QString&)>& Valor);
// Fora lists the controls of fields the page does not offer (their column is
// missing from the table): their values are never read. A date typed in part
// that is no date gives no condition of its own and, in DataIncorreta, the name
// of its control (the first such): the run is then refused.
QString CondicaoFiltro(const PaginaFiltro& P, const std::function<QString(const QString&)>& Valor,
                       const QStringList& Fora, QString* DataIncorreta = nullptr);
// The controls of a page whose column the shown table does not have, read from
// information_schema of Conexao's database (the screen's session's shared one):
// those fields are hidden, so no run can name a column the server refuses.
QStringList ControlesSemColuna(TZConnection* Conexao, const PaginaFiltro& P);

// The vaccine-dose page: the condition, the readable description of the criteria
// for the listings, and the refusal of a date that is not one.
struct LookupsDose {
  // The id_animal of the petanimal row whose Coluna ("codigo" or "chip") is Valor.
  std::function<QString(const QString& Coluna, const QString& Valor)> AnimalPor;
  // The id_cliente of the customer of that fantasy name (empty when none).
  std::function<QString(const QString& Fantasia)> Cliente;
  // The id_animal of the customer's animal of that name.
  std::function<QString(const QString& IdCliente, const QString& Nome)> AnimalDoCliente;
};
struct FiltroDose {
  QString Condicao;   // " where " and the conditions
  QString Subtitulo;  // SubtituloFiltro
  // A date that is not one: the label of the message and the control to focus.
  QString RotuloRecusado;
  QString ControleRecusado;
};
FiltroDose CondicaoDoseVacina(const std::function<QString(const QString&)>& Valor, const LookupsDose& L);

// The technology the modules page filters on ("Desktop", "Halvani", "APP", "Web").
QString PlataformaDoFiltro(const std::function<QString(const QString&)>& Valor);
// The statement of a run: the table, the condition and the order.
QString StatementFiltro(const PaginaFiltro& P, const QString& Juncao, const QString& CampoOrdem);
// The statement a cancel reads again: the table (or the dedicated dataset's own
// table) without any condition, in CampoOrdem.
QString StatementSemFiltro(const QString& Tabela, const QString& Dados, const QString& CampoOrdem);
// The caption after a cancel: "Tabela de " + Nome with its first capital + " - " +
// the rows + " Registro(s)".
QString LegendaSemFiltro(const QString& Nome, int Registros);

// ---- Envelope numbering

// The refusal of a range (empty when it can be generated), with the control that
// takes the focus.
struct RecusaFaixa {
  QString Mensagem;
  QString Foco;
};
RecusaFaixa ValidaFaixaEnvelope(qint64 Inicial, qint64 Final, const QString& Apelido);
// Inserts every number of the range that the envelope table does not hold yet, in
// one posting, and returns the numbers that were already there: each is looked
// for on the locked rows, so a number another workstation numbers at the same
// moment is waited for and returned as existing instead of being numbered twice.
// On Conexao, the screen's session's shared database.
QStringList GeraEnvelopes(TZConnection* Conexao, qint64 Inicial, qint64 Final);
