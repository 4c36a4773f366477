#include "stock/gui/EstMovConversao.h"

#include <QComboBox>

#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_ClientePotencial.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCor.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovCancela.h"
#include "stock/gui/EstMovConverter.h"
#include "stock/gui/EstMovFiltro.h"

namespace telaconv {

QString campo(TEstoqueSaida& T, const char* Nome) {
  const TField* f = T.Arq->Venda.Active() && !T.Arq->Venda.IsEmpty() ? T.Arq->Venda.FindField(QLatin1String(Nome))
                                                                      : nullptr;
  return f ? f->AsString() : QString();
}

// A refusal told with the user's nickname first, the focus on the list.
void recusa(TEstoqueSaida& T, const QString& Texto, const QString& Tipo) {
  MostraMensagem(T.Sessao().Apelido() + Texto, QStringLiteral("Atenção"), Tipo, 0, clRed, 0, 0);
  T.FocaCampo(QStringLiteral("DbgVenda"), QString());
}

// A quotation's customer that is only a potential one made a customer
// (answered "SIM"): inserted into cliente and removed from clipot together.
// False when the conversion stops.
bool clienteDoOrcamento(TEstoqueSaida& T, const QString& Cliente, const QString& Empresa) {
  TZConnection* rede = T.Sessao().Rede();
  // The name as it stands: an "_" or "%" in it would take another customer
  // ("ANAXB" for "ANA_B") and convert for a customer never registered.
  if (convmov::LeLinha(rede, QStringLiteral("select recno from cliente where fantasia like :c limit 1"),
                       {{QStringLiteral("c"), PadraoLiteral(Cliente)}})
          .Achou)
    return true;
  const QString& apelido = T.Sessao().Apelido();
  if (MostraMensagem(apelido + QStringLiteral(" O cliente [") + Cliente +
                         QStringLiteral("] não existe no cadastro de Clientes, é necessário converter para cliente. "
                                        "Gostaria que eu Convertesse em Cliente definitivo agora ?"),
                     QStringLiteral("Atenção"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    MostraMensagem(QStringLiteral("Conversão Abortada Tecle (Enter) !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    T.FocaCampo(QStringLiteral("DbgVenda"), QString());
    return false;
  }
  // The potential customer of the quotation's company, else the first entered
  // of the name: another shop's may bear it too, and stays as it is.
  TZQuery potencial(rede);
  if (!AbreConsultaParametros(&potencial, rede,
                              QStringLiteral("select * from clipot where fantasia=:c") + EmpresaPrimeiroSql(),
                              {{QStringLiteral("c"), Cliente}, {QStringLiteral("empresa"), Empresa}}) ||
      potencial.IsEmpty()) {
    recusa(T,
           QStringLiteral(" O cliente [") + Cliente +
               QStringLiteral("] não existe no cadastro de Clientes Potencial será necessário você criar manualmente "
                              "pois não existem dados para converter !!!"),
           QStringLiteral("ERRO"));
    return false;
  }
  // The register's checks are told before the posting, so no transaction
  // stays open while a message waits; the posting checks again, quietly.
  ChecagemClientePotencial checagem = ChecaCamposCliente(SessaoDoPrograma(), &potencial);
  const qint64 recno = potencial.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  QString erro;
  bool registrado = false;
  struct ClienteRecusado {};
  if (checagem.Aceito) {
    try {
      ExecutaLancamento(
          [&] {
            // The potential customer as stored now, under lock: one another
            // workstation changed meanwhile is registered as it stands, one it
            // converted or deleted is no longer there to register.
            AbreConsultaParametros(&potencial, rede,
                                   QStringLiteral("select * from clipot where recno=:r and fantasia=:c for update"),
                                   {{QStringLiteral("r"), recno}, {QStringLiteral("c"), Cliente}});
            if (potencial.IsEmpty()) {
              erro = T.Sessao().Apelido() + QStringLiteral(", o cliente potencial [") + Cliente +
                     QStringLiteral("] foi convertido ou excluído em outra estação: nada foi gravado !!!");
              throw ClienteRecusado{};
            }
            checagem = ChecaCamposCliente(SessaoDoPrograma(), &potencial);
            // Refused now: nothing of the posting stays (the customer's number neither).
            if (!checagem.Aceito || !GravaClienteDoPotencial(SessaoDoPrograma(), &potencial, &erro))
              throw ClienteRecusado{};
            ExecutaSqlLancamento(QStringLiteral("delete from clipot where recno=:r"), {{QStringLiteral("r"), recno}},
                                 rede);
            registrado = true;
          },
          rede);
    } catch (const ClienteRecusado&) {
      registrado = false;
    }
  }
  if (!checagem.Aceito) MostraChecagemClientePotencial(checagem);
  else if (!registrado) MostraChecagemClientePotencial({false, {erro}});
  // A potential customer the register refused (the field it lacks was told)
  // is no customer yet: the quotation is not converted for him.
  if (!registrado) T.FocaCampo(QStringLiteral("DbgVenda"), QString());
  return registrado;
}

}  // namespace telaconv

void ConverterClick(TEstoqueSaida& T) {
  using namespace telaconv;
  TEstoqueArq& a = *T.Arq;
  const QString nome = T.Movimento.Tipo.Texto;
  if (T.Movimento.Historico) {
    recusa(T, QStringLiteral(" não é possível converter no histórico !!!  Verifique Por Favor."), QStringLiteral("OK"));
    return;
  }
  if (campo(T, "numero").contains(QLatin1String("DAV"))) {
    recusa(T,
           QStringLiteral(", Este registro foi gerado em um aplicativo PAF, não pode ser editado ou alterado. De acordo "
                          "com ATO COTEPE/ICMS Nº 06/08 !!!"),
           QStringLiteral("ERRO"));
    return;
  }
  if ((nome == u"Venda Consignada" || nome == u"Locação") && !campo(T, "destinatario").isEmpty()) {
    recusa(T,
           QStringLiteral(" não é possível converter pois já existe devolução em andamento ") +
               campo(T, "destinatario") + QStringLiteral(" !!!"),
           QStringLiteral("ERRO"));
    return;
  }
  if ((nome == u"Devolução Venda Consignada" || nome == u"Venda") &&
      !a.TestaVinculoConsignacao(campo(T, "empresa"), campo(T, "placa"), campo(T, "tipo"))) {
    T.FocaCampo(QStringLiteral("DbgVenda"), QString());
    return;
  }
  if (nome == u"Orçamento" && a.Venda.Active() && !a.Venda.IsEmpty() && !clienteDoOrcamento(T, campo(T, "cliente"), campo(T, "empresa")))
    return;
  if (!a.Venda.Active() || a.Venda.IsEmpty()) {
    recusa(T, QStringLiteral(" não existem dados para serem convertidos."), QStringLiteral("OK"));
    return;
  }
  // Pending edits stored first (through their checks).
  if (a.Itens().State() == dsEdit || a.Itens().State() == dsInsert) a.Itens().Post();
  if (a.Venda.State() == dsEdit || a.Venda.State() == dsInsert) a.Venda.Post();
  PedidoConversao p;
  p.Recno = a.Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  p.Tabela = T.Movimento.Tipo.TabelaMovimento;
  p.TipoOrigem = T.Movimento.Tipo.ChaveImpressao;
  p.Itens = SqlItensMovimento(T.Movimento, campo(T, "numero"), campo(T, "empresa"), QStringLiteral("recno"), false);
  p.Cliente = campo(T, "cliente");
  bool feita = false;
  T.hide();
  try {
    TEstoqueMovimentoConverter janela(T.Sessao());
    feita = janela.Executar(p);
  } catch (...) {
    T.show();
    throw;
  }
  // The screen comes back whatever happened in the window.
  T.show();
  T.BringToFront();
  if (feita) T.MontaMovimento(T.Movimento.Lista.CampoOrdem);
}

void BtCancelaVendaClick(TEstoqueSaida& T) {
  using namespace telaconv;
  TEstoqueArq& a = *T.Arq;
  PedidoCancelamento p;
  p.TipoNome = T.Movimento.Tipo.Texto;
  p.DireitoCancelar = T.Movimento.Tipo.DireitoCancelar;
  p.Numero = campo(T, "numero");
  p.Empresa = campo(T, "empresa");
  p.Nf = campo(T, "nf");
  p.Destinatario = campo(T, "destinatario");
  p.Cliente = campo(T, "cliente");
  p.Placa = campo(T, "placa");
  p.TipoCodigo = campo(T, "tipo");
  p.Recno = a.Venda.Active() && !a.Venda.IsEmpty() ? a.Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt() : 0;
  if (a.RecPag.Active()) {
    const TDataSetNotifyEvent rolagem = a.RecPag.AfterScroll;
    a.RecPag.AfterScroll = nullptr;
    for (a.RecPag.First(); !a.RecPag.Eof(); a.RecPag.Next())
      p.Financeiro << EntradaListada{a.RecPag.FieldByName(QStringLiteral("recno"))->AsLargeInt(),
                                     a.RecPag.FieldByName(QStringLiteral("documento"))->AsString()};
    a.RecPag.First();
    a.RecPag.AfterScroll = rolagem;
  }
  TEstoqueMovimentoCancelamento janela(T.Sessao(), &T);
  const bool mostrou = janela.Executar(p);
  T.BringToFront();
  if (!mostrou) return;
  T.FocaCampo(QStringLiteral("DbgVenda"), QString());
  BtRefreshClick(T);
}

void InstalaConversaoMovimento() {
  DefineAcaoMovimento(QStringLiteral("BtConverter"), [](TEstoqueSaida& T) { kv::guarded([&T] { ConverterClick(T); }); });
  DefineAcaoMovimento(QStringLiteral("BtCancelaVenda"),
                      [](TEstoqueSaida& T) { kv::guarded([&T] { BtCancelaVendaClick(T); }); });
}
