/*
 * Registers an activity from a short form, filled either by a user who sees it or by a routine
 * that keeps it hidden. Both uses go through SigaInclusaoClick, which checks the fields, writes
 * the activity and returns its number; a null Sender marks the hidden use. The reservation
 * callback takes an empty number as a refusal and then frees the form itself.
 */
#include "organizer/gui/KvMegafone.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Combo.h"
#include "platform/gui/KvControles.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/OrganizadorInclusao.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"

TKelvorMegafone::TKelvorMegafone(QWidget* owner) : TForm(owner) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  // Qt deletes the form once its window is closed, so AbreAtividadeRapida does not have to.
  setAttribute(Qt::WA_DeleteOnClose);
  DefineBotao(SaidaInclusao, mrCancel, false, true);
  connect(SigaInclusao, &QPushButton::clicked, this, kv::protegido([this](bool) { SigaInclusaoClick(SigaInclusao); }));
  connect(SaidaInclusao, &QPushButton::clicked, this, kv::protegido([this](bool) { SaidaInclusaoClick(SaidaInclusao); }));
  // Entering the responsible drops the users' list under it (the "CALIMO" users
  // are not offered, but may be typed); a choice goes on to the description.
  kv::Eventos(IncluirResponsavel)->OnEnter = [this](QObject*) {
    // The field's lower left corner, turned into screen coordinates, is where the list opens. It
    // is as wide as the field and ten times as high.
    const QPoint p = IncluirResponsavel->mapToGlobal(QPoint(0, IncluirResponsavel->height()));
    MostraComboF3(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("apelido"),
                  QStringLiteral(" where apelido not like 'CALIMO%'"), IncluirResponsavel->width(), p.x(), p.y(),
                  IncluirResponsavel->height() * 10, IncluirResponsavel, false, nullptr,
                  IncluirResponsavel->font().pointSize(), IncluirDescricaoProblema);
  };
  FormCreate(this);
}

void TKelvorMegafone::FormCreate(QObject*) {}

QString TKelvorMegafone::SigaInclusaoClick(QObject* Sender) {
  const QString descricao = IncluirDescricaoProblema->toPlainText();
  const RecusaOrganizador r =
      ChecaAtividadeRapida(TituloAtividade->text(), IncluirResponsavel->text(), descricao, ApelidoLogado);
  if (r.Recusou()) {
    // Campo holds the object name of the widget to correct. The lookup gives null when no child
    // has that name, hence the test before the focus is set.
    auto* campo = findChild<QWidget*>(r.Campo);
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    if (campo) campo->setFocus();
    return QString();
  }
  TZConnection* rede = kvrede::rede();
  QString numero;
  try {
    numero = GravaAtividadeRapida(
        rede, TituloAtividade->text(), descricao, IncluirResponsavel->text().trimmed(), CkPrivado->isChecked(),
        {ApelidoLogado, EmpresaLogada, ConfigRedeAtiva(QStringLiteral("orvantareplicarprazo"), QString(), rede),
         SessaoDoPrograma().Maquina, NumeracaoMultiEmpresa});
  } catch (const ERecusaLancamento& e) {
    // A refusal during the write ends like a failed check, with an empty number, and the fields
    // keep what was typed so the user can correct and repeat.
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
    IncluirResponsavel->setFocus();
    return QString();
  }
  if (Sender) {
    TituloAtividade->clear();
    IncluirResponsavel->clear();
    IncluirDescricaoProblema->clear();
    MostraMensagem(ApelidoLogado + QStringLiteral(", Atividade Registrada !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    TituloAtividade->setFocus();
  } else {
    Close();
    deleteLater();  // never shown: closing alone does not free it
  }
  return numero;
}

void TKelvorMegafone::SaidaInclusaoClick(QObject*) { Close(); }

void AbreAtividadeRapida() {
  auto* f = new TKelvorMegafone;
  f->ShowModal();
}

void InstalaAnuncioReserva() {
  DefineAnuncioReserva([](const QString& Responsavel, const QString& Texto) {
    // ShowModal is not called, so the form stays hidden, but a refusal inside SigaInclusaoClick
    // still shows its message to the user. On success the form has already scheduled its own
    // deletion.
    auto* f = new TKelvorMegafone;
    f->TituloAtividade->setText(QStringLiteral("Descartar Reserva"));
    f->IncluirResponsavel->setText(Responsavel);
    f->IncluirDescricaoProblema->appendPlainText(Texto);
    // Refused, it stays unseen: freed here.
    if (f->SigaInclusaoClick(nullptr).isEmpty()) f->deleteLater();
  });
}
