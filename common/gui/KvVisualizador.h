#pragma once
// The text viewer "VisualizarTexto": a long text at half the screen; when the
// caller names a dataset or a table, the edited text is saved back.
#include <QPointer>
#include <functional>

#include "common/gui/ui_KvVisualizador.h"
#include "platform/gui/KvForm.h"

class TDataSet;

class TVisualizar : public TForm, public Ui::TVisualizar {
  Q_OBJECT
public:
  explicit TVisualizar(QWidget* owner = nullptr);
  ~TVisualizar() override;

  void FormShow(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);
  void KeyPress(QObject* Sender, QChar& Key);
  void BtSalvarClick(QObject* Sender);

  // Kept per call.
  TDataSet* Consulta = nullptr;
  QPointer<QWidget> ControleFoco;
  QString Tabela, Campo, Condicao;
  std::function<void(const QString&)> Salva;
  // The text as shown: saved unchanged into a dataset or a table, nothing is
  // written, so what another workstation stored meanwhile stays.
  QString Mostrado;
};

// The open viewer (the global form variable); nullptr when none.
extern TVisualizar* Visualizar;

// Shows Texto under the title; a viewer already open takes the text as a new
// line. With a dataset (its column Campo) or a table (update of Campo where
// Condicao) the text can be edited and saved.
void VisualizarTexto(const QString& Texto, const QString& Titulo, QWidget* ControleFoco = nullptr,
                     const QString& Tabela = QString(), const QString& Campo = QString(),
                     const QString& Condicao = QString(), TDataSet* Consulta = nullptr);
// The same with the edited text handed to Salva when the user saves (a screen
// that holds its document as a value, not in a dataset).
void VisualizarTexto(const QString& Texto, const QString& Titulo, QWidget* ControleFoco,
                     std::function<void(const QString&)> Salva);
