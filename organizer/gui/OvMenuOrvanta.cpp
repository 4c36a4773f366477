/*
 * Offers the organizer's popup menu and builds some of the windows behind it. AbreMenuOrvanta
 * either shows the menu or goes straight to the organizer, depending on the running module.
 * Entries open a window, call an opener or say that the function is in development; the chart and
 * summary windows free themselves on closing, so nobody has to delete them.
 */
#include "organizer/gui/OvMenuOrvanta.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "organizer/gui/KvAtividade.h"
#include "organizer/gui/KvMegafone.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"

TOrvantaOrganizerGestaoResumoPessoal::TOrvantaOrganizerGestaoResumoPessoal(QWidget* owner) : TForm(owner) {
  setupUi(this);
  // The menu opens this window with new and keeps no pointer, so closing must free it.
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  SetPosition(poScreenCenter);
  connect(SaidaF2, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaF2Click(SaidaF2); }));
}

void TOrvantaOrganizerGestaoResumoPessoal::SaidaF2Click(QObject*) { Close(); }

TOrvantaOrganizerGraficoSelecao::TOrvantaOrganizerGraficoSelecao(QWidget* owner) : TForm(owner) {
  setupUi(this);
  // Deletion on close also clears the QPointer in MenuOrvanta, which lets the next click create a
  // new window.
  setAttribute(Qt::WA_DeleteOnClose);
  SetPosition(poScreenCenter);
}

TOrvantaOrganizerGestaoIncluir::TOrvantaOrganizerGestaoIncluir(QWidget* owner)
    : TForm(owner, QStringLiteral("OrvantaOrganizerGestaoIncluir")) {
  setupUi(this);
  SetPosition(poScreenCenter);
}

void AbreOrganizadorDoUsuario() {
  AbreOrganizador([](TOrvantaOrganizerGestaoAtividade* f) { f->FtAcompanhamento->setEditText(ApelidoLogado); });
}

QMenu* MenuOrvanta(QWidget* Pai) {
  auto* m = new QMenu(Pai);
  m->setObjectName(QStringLiteral("PmOrvanta"));
  m->setAttribute(Qt::WA_DeleteOnClose);
  // An empty function gives a disabled entry.
  const auto entrada = [m](const QString& texto, std::function<void()> acao) {
    QAction* a = m->addAction(texto);
    if (acao) QObject::connect(a, &QAction::triggered, m, kv::protegido([acao](bool) { acao(); }));
    else a->setEnabled(false);  // its window comes later
  };
  const auto emDesenvolvimento = [] {
    MostraMensagem(ApelidoLogado + QStringLiteral(", essa função está em desenvolvimento !!!"),
                   QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  };
  entrada(QStringLiteral("Gráficos"), [] {
    // Static, so it outlives the menu, which is deleted on each close; a window still open is
    // raised, not doubled.
    static QPointer<TOrvantaOrganizerGraficoSelecao> aberto;
    if (aberto) {
      aberto->BringToFront();
      return;
    }
    aberto = new TOrvantaOrganizerGraficoSelecao;
    aberto->ShowModal();
  });
  entrada(QStringLiteral("Acessar Orvanta Organizer"), AbreOrganizadorDoUsuario);
  entrada(QStringLiteral("Resumo das Atividades"), [] { (new TOrvantaOrganizerGestaoResumoPessoal)->Show(); });
  entrada(QStringLiteral("Incluir tarefa"), emDesenvolvimento);
  entrada(QStringLiteral("Incluir atendimento"), AbreAtividadeRapida);
  entrada(QStringLiteral("Minhas responsabilidades na Empresa"), AbreMinhasResponsabilidades);
  entrada(QStringLiteral("E-mail"), emDesenvolvimento);
  return m;
}

void AbreMenuOrvanta() {
  if (Variaveis && ModuloEmExecucao() == u"KELVOR HALVANI TOVARIN") {
    // popup returns at once, hence a heap menu that deletes itself.
    MenuOrvanta(QApplication::activeWindow())->popup(QCursor::pos());
    return;
  }
  AbreOrganizadorDoUsuario();
}
