#include "pos/gui/CxCaixaCaptura.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTimer.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/gui/CxCapturaComum.h"

TCaixaCapturar::TCaixaCapturar(TCaixaDb& Db, TVendaEmCurso& Venda, const QString& OrdemItens, QWidget* owner)
    : TJanelaCaptura(Db, Venda, OrdemItens, owner, QStringLiteral("CaixaCapturar")), Transito(Db.Sessao().Rede) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  EnterMudaCampo = false;
  for (QWidget* w : {static_cast<QWidget*>(BalcaoNumero), static_cast<QWidget*>(DbgCapturarBalcao)}) {
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { KeyDown(s, k, sh); };
  }
  kv::Eventos(DbgCapturarBalcao)->OnDblClick = [this](QObject* s) { CapturarBalcaoSigaClick(s); };
  CapturarBalcaoSiga->OnClick = [this](QObject* s) { CapturarBalcaoSigaClick(s); };
  CapturarBalcaoSaida->OnClick = [this](QObject*) { Close(); };
  OnShow = [this](QObject*) {
    if (PnCapturarBalcao->isVisible()) BalcaoNumero->setFocus();
  };
  AjustaResolucao(this);
  captura::FigurasBotoes(CapturarBalcaoSiga, CapturarBalcaoSaida);
}

bool TCaixaCapturar::CapturarBalcao(bool, const QString& Cliente) {
  ClienteEmAndamento = Cliente;
  AbreConsulta(&Transito, db_.Sessao().Rede, SqlListaNotasBalcao(db_.Sessao().Empresa));
  if (TField* f = Transito.FindField(QStringLiteral("total"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
  captura::MontaLista(DbgCapturarBalcao, &DsTransito,
                      {{"numero", "Número", 17},
                       {"maquina", "Cx", 4, true},
                       {"DATA", "Data", 12, true},
                       {"cliente", "Cliente", 24},
                       {"vendedor", "Vendedor", 15},
                       {"TOTAL", "Total", 12}},
                      0x008000);
  SetCaption(QStringLiteral("Capturar Balcão"));
  Transito.First();
  ShowModal();
  return Capturou;
}

void TCaixaCapturar::Busca() {
  const SessaoCaixa& sessao = db_.Sessao();
  AbreConsulta(&Transito, sessao.Rede, SqlBuscaNotaBalcao(sessao.Empresa, BalcaoNumero->text()));
  if (Transito.IsEmpty()) {
    captura::AvisaNadaEncontrado(sessao);
    BalcaoNumero->setFocus();
    return;
  }
  if (Transito.RecordCount() == 1) {
    if (ConfirmaNotaBalcao(sessao, LeNotaBalcao(Transito))) CapturarBalcaoSigaClick(this);
    else BalcaoNumero->setFocus();
    return;
  }
  captura::AvisaMaisDeUm(sessao);
  DbgCapturarBalcao->setFocus();
}

void TCaixaCapturar::CapturarBalcaoSigaClick(QObject*) {
  if (CapturaEmCurso) return;
  const NotaBalcaoCapturada nota = LeNotaBalcao(Transito);
  if (!nota.Existe()) return;
  const bool itens = db_.BalcaoMaq.Active() && !db_.BalcaoMaq.IsEmpty();
  if (!ClienteDaNotaAceito(db_.Sessao(), nota, ClienteEmAndamento, itens)) {
    DbgCapturarBalcao->setFocus();
    return;
  }
  EfetivarCapturarBalcao();
}

void TCaixaCapturar::EfetivarCapturarBalcao() {
  CapturaEmCurso = true;
  const bool copiou = captura::CopiaForaDeVista(this, DbgCapturarBalcao,
                                                [this] { return CopiaNotaBalcao(db_, venda_, Transito, ordem_); });
  CapturaEmCurso = false;
  if (!copiou) return;
  Capturou = true;
  Close();
}

void TCaixaCapturar::KeyPress(QObject* Sender, QChar& Key) {
  if (captura::TeclaSaida(Key, this)) return;
  if (Key != QChar(13)) {
    if (Sender == BalcaoNumero) Key = Key.toUpper();
    return;
  }
  Key = QChar();
  if (CapturaEmCurso) return;
  if (Sender == BalcaoNumero) Busca();
  else CapturarBalcaoSigaClick(Sender);
}

void TCaixaCapturar::KeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  if (captura::TeclaBloqueada(Key, Shift)) return;
  if (captura::SetaLista(Key, BalcaoNumero, DbgCapturarBalcao, Sender == BalcaoNumero)) Key = 0;
}
