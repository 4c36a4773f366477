#pragma once
// The F3 drop-down list (TF3ComboSql): a borderless list dropped under a field,
// like the list of a combo box, over one column of a table (with an optional
// value column); it filters as the user types into its own edit line and writes
// the value chosen into the caller's edit or dataset field. It is not modal: a
// choice, Esc, its close button or losing activation closes it. MostraComboF3
// opens it; the rules are in common/F3SqlRegras.h.
#include <QPointer>
#include <QString>

#include "common/F3SqlRegras.h"
#include "common/gui/ui_F3Combo.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "platform/gui/KvForm.h"

class QLineEdit;
class TField;

class TF3ComboSql : public TForm, public Ui::TF3ComboSql {
  Q_OBJECT
public:
  explicit TF3ComboSql(QWidget* owner = nullptr);
  ~TF3ComboSql() override;

  TZQuery Query;
  TDataSource DsQuery{&Query};

  // Prepares and shows the list (the arguments of MostraComboF3); shows it
  // without blocking and returns.
  void VerTabelaCombo(const QString& Tabela, const QString& Banco, const QString& Coluna, const QString& Filtro,
                      int Largura, int Esquerda, int Topo, int Altura, QLineEdit* ControleDestino, bool SoLista,
                      TField* CampoDestino, int TamanhoFonte, QWidget* ProximoControle, const QString& ColunaValor,
                      QWidget* ControleRetorno, bool Distinto);

  void F2Press(QObject* Sender, QChar& Key);
  void DbgF3DblClick(QObject* Sender);
  void EditF2KeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void ListaKeyDown(QObject* Sender, int& Key, TShiftState Shift);
  void EditF2Exit(QObject* Sender);
  void ListaExit(QObject* Sender);
  void BtFecharClick(QObject* Sender);
  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void FormDeactivate(QObject* Sender);

private:
  void limpaDestino();
  void tomaDigitado();
  QString valorColuna(const QString& Coluna) const;

  ConsultaCombo consulta_;
  QPointer<QLineEdit> controle_;
  TField* campo_ = nullptr;
  QPointer<QWidget> proximo_, retorno_;
  QPointer<QWidget> entrada_;  // the field whose entry dropped the list
  bool soLista_ = false;
  bool localizou_ = false;
  bool fechando_ = false;
  bool segue_ = false;  // a choice or Enter closed it: the focus goes on to the next control
  bool digitou_ = false;  // the user typed into the list's edit line
  bool fica_ = false;     // closed by a click elsewhere: the focus stays where the click went
  bool escrevendo_ = false;  // a choice is being written into the field (and may be asking about it)

  // Marks the list as writing for as long as it lives (nested writes keep the mark).
  class EscritaF3 {
  public:
    explicit EscritaF3(TF3ComboSql* Lista) : lista_(Lista), antes_(Lista->escrevendo_) { Lista->escrevendo_ = true; }
    ~EscritaF3() {
      if (lista_) lista_->escrevendo_ = antes_;
    }
    EscritaF3(const EscritaF3&) = delete;
    EscritaF3& operator=(const EscritaF3&) = delete;

  private:
    QPointer<TF3ComboSql> lista_;
    bool antes_;
  };
};

// The open drop-down list (the global form variable); nullptr when none.
extern TF3ComboSql* F3ComboSql;

// Drops the list of Coluna of Tabela (Filtro: " where ..." or a union statement)
// at Esquerda, Topo (screen pixels), Largura x Altura, for the edit or the field
// (the field wins); Enter takes the row listed first for the typed text (without
// SoLista, the typed text itself when none is listed); ProximoControle takes the
// focus after a choice or Enter, ControleRetorno when the list closes without one
// (else the focus stays in the field). It shows the list and then
// ends the calling handler silently, as the list stays open on its own.
[[noreturn]] void MostraComboF3(const QString& Tabela, const QString& Banco, const QString& Coluna,
                                const QString& Filtro, int Largura, int Esquerda, int Topo, int Altura,
                                QLineEdit* ControleDestino, bool SoLista, TField* CampoDestino, int TamanhoFonte,
                                QWidget* ProximoControle, int NaoUsado = 0, const QString& ColunaValor = QString(),
                                QWidget* ControleRetorno = nullptr, bool Distinto = false);
