#pragma once
// The operational procedures: the catalogue of the organizer's activity kinds in
// a tree by sector and a grid, each kind's description, procedure and follow-up,
// and its DOC and PDF on the update server (sent, fetched, removed, with their
// upload history). Rules: organizer/KvProcedimentoRegras.h.
#include "organizer/KvProcedimentoRegras.h"
#include "organizer/gui/ui_KvProcedimento.h"
#include "platform/gui/KvForm.h"

class TProcedimentoOperacional : public TForm, public Ui::TProcedimentoOperacional {
  Q_OBJECT
public:
  explicit TProcedimentoOperacional(QWidget* owner = nullptr);

  // The grid's columns.
  enum Coluna { CRegistro, CNome, CSetor, CPrazo, CVisivel, CPontuacao, CResponsavel, CTipo, CPeriodicidade, CAtivo,
                CProgramada, CColunas };
  enum class Estado { Navega, Altera, Inclui };

  void PgChange();
  void TrAtualClick();
  void BtIncluirClick(QObject* Sender);
  void BtAlterarClick(QObject* Sender);
  void BtExcluirClick(QObject* Sender);
  void BtGravarClick(QObject* Sender);
  void BtCancelarClick(QObject* Sender);
  void BtSaidaClick(QObject* Sender);
  void BtMemoRegraAmpliarClick(QObject* Sender);
  void BtWordZoomClick(QObject* Sender);
  // The document buttons: Tipo "doc" or "pdf".
  void DocumentoUpload(const QString& Tipo);
  void DocumentoView(const QString& Tipo);
  void DocumentoDel(const QString& Tipo);
  void DocumentoLog(const QString& Tipo);
  // F3 on the sector or responsible column.
  void EscolheF3(int Coluna);

  QList<LinhaProcedimento> Linhas;  // the grid's rows
  Estado EstadoEdicao = Estado::Navega;

protected:
  bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
  void carrega(int Recno);
  void mostra();
  void mostraLinha(int Linha);
  void mostraMemos();
  // The row being edited read from the grid and the memos.
  LinhaProcedimento linhaEditada() const;
  bool comecaEdicao();
  void fechaEditor();
  void aplicaEstado();
  void celulaAlterada(int Linha, int Coluna);
  LinhaProcedimento* atual();
  void aviso(const QString& Texto, const QString& Titulo, const QString& Tipo = QStringLiteral("OK"));
  bool servidorDefinido(const QString& Nome);
  bool mostrando_ = false;
  int linhaEditada_ = -1;
  LinhaProcedimento lida_;  // the row as read when its edit began: the save writes what changed since
  int alturaApoio_ = 35;  // percent of the window's height for the pages below the grid
};

// Fetches the kind's document ("doc" or "pdf") from the update server into the
// program folder's "\procedimentos\<tipo>\" and unpacks it when the zip holds it
// alone; the file's path, or empty when the user was told why not (no update
// server, not found, a zip with anything else).
QString BaixaDocumentoProcedimento(const QString& Tipo, int Recno, const QString& Nome);

// The window for the lookup tables' opener (not modal; an open one closed first)
// and for the organizer (modal unless one is open).
void AbreProcedimentos(TForm* Chamador);
void AbreProcedimentosModal();
