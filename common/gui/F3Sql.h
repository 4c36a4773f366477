#pragma once
// The F3 lookup "F3" (TF3AjudaSql): a grid over up to four columns of a table,
// a search box above each column that filters the grid as the user types, and
// the buttons transfer, accept, edit the table and leave. The chosen row's value
// goes into the caller's edit or dataset field and comes back as text.
// AbreAjudaF3 opens it; the rules are in common/F3SqlRegras.h.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QString>
#include <functional>

#include "common/F3SqlRegras.h"
#include "common/gui/ui_F3Sql.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class QLineEdit;
class TField;

class TF3AjudaSql : public TForm, public Ui::TF3AjudaSql {
  Q_OBJECT
public:
  explicit TF3AjudaSql(QWidget* owner = nullptr);
  ~TF3AjudaSql() override;

  TZQuery Query;
  TDataSource DsQuery{&Query};

  // Prepares the lookup (the arguments of AbreAjudaF3), shows it modally and
  // returns the text transferred (empty when left without a transfer).
  QString VerTabelaNovoSql(const QString& Tabela, const QString& Banco, const QString& Coluna1, const QString& Coluna2,
                           const QString& Coluna3, const QString& Titulo, int Largura1, int Largura2, int Largura3,
                           int LarguraBase, TField* CampoDestino, const QString& Retorno, const QString& Filtro,
                           QLineEdit* ControleDestino, const QString& Oculta, bool DuploCliqueEscolhe,
                           const QString& TabelaEdicao, const QString& Direito, const QString& Coluna4, int Largura4);
  // Lays the lookup out, the column Indice (0 to 3) highlighted.
  void MontaTelaSql(int Indice);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  void KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void DbgF3CellClick(TColumn* Column);
  void DbgF3DblClick(QObject* Sender);
  void AceitaClick(QObject* Sender);
  void EditarClick(QObject* Sender);
  void SaidaF2Click(QObject* Sender);
  // Right click on a control: the help page named after it.
  void SocorroKelvor(QWidget* Controle);
  void EditF2Enter(QObject* Sender);
  void EditF2AuxEnter(int Caixa);
  void EditF2Click(QObject* Sender);

  // The search boxes 1 to 4.
  QLineEdit* Caixa(int n) const;

  // Keys typed in the lookup that its caller takes before the search does
  // (true: taken); none when empty.
  std::function<bool(QChar)> TeclaDeFora;
  // Values bound to the ":name" placeholders of the filter (none: the statements
  // run as they are).
  QList<QPair<QString, QVariant>> Parametros;
  // Whether the transfer came from Enter.
  bool TransferidoPorEnter() const { return porEnter_; }

private:
  int caixaDe(QObject* w) const;
  QString valorRetorno() const;
  // Box 1 takes the highlighted row's return column.
  void segueGrade();
  void abre(const QString& Sql);

  ConsultaAjudaF3 consulta_;
  TZConnection* conexao_ = nullptr;
  QString retorno_;
  TField* campo_ = nullptr;
  QPointer<QLineEdit> controle_;
  std::array<int, 4> larguras_{};
  int larguraBase_ = 0;
  QString tabelaEdicao_, direito_;
  bool duploClique_ = true;
  bool modoTexto_ = false;
  bool porEnter_ = false;
  QString resultado_;
  QString sqlAbertura_;  // the statement the lookup opened on
};

// The lookup over a table (see TF3AjudaSql::VerTabelaNovoSql for the arguments);
// the text transferred, empty when nothing was.
QString AbreAjudaF3(const QString& Tabela, const QString& Banco, const QString& Coluna1, const QString& Coluna2,
                    const QString& Coluna3, const QString& Titulo, int Largura1, int Largura2, int Largura3,
                    int LarguraBase, TField* CampoDestino, const QString& Retorno, const QString& Filtro,
                    QLineEdit* ControleDestino, const QString& Oculta = QString(), bool DuploCliqueEscolhe = true,
                    const QString& TabelaEdicao = QString(), const QString& Direito = QString(),
                    const QString& Coluna4 = QString(), int Largura4 = 0);

// The register of a lookup table that the lookup's edit button opens (Modo "M"
// from the lookup; Busca the row to show). The lookup tables' screen installs
// it; until then the button does nothing.
using AberturaTabela = std::function<void(const QString& Tabela, const QString& Modo, const QString& Direito,
                                          QWidget* Grade, const QString& Busca)>;
void DefineAbreTabela(AberturaTabela Abertura);
void AbreTabela(const QString& Tabela, const QString& Modo, const QString& Direito, QWidget* Grade,
                const QString& Busca);
