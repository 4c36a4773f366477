// The correction letter and the sending of a note issued
// in contingency.
#include <QDir>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeEmissaoRegras.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfeRegras.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

namespace nfetela {

namespace {
// A letter whose send failed gives its sequence back: the row kept for it goes.
void devolveSequenciaCarta(TZConnection* rede, const QString& reserva) {
  sql::Executa(rede, QStringLiteral("delete from danfecc where recno=:recno"), {{QStringLiteral("recno"), reserva}});
}
}  // namespace

VisaoFinalidade VisaoDaFinalidade(FinalidadeNFe f) {
  VisaoFinalidade v;
  v.CriarEnviarVisivel = f != FinalidadeNFe::Complementar;
  v.CamposImposto = v.PaginaCalculo = f == FinalidadeNFe::Complementar;
  v.PaginaCarta = f == FinalidadeNFe::CartaCorrecao;
  return v;
}

void FluxoNFe::MudaFinalidade(FinalidadeNFe f) {
  Doc.Finalidade = f;
  if (f == FinalidadeNFe::Complementar) Doc.EdtFreteValorComplementar = Doc.EdtFreteValor;
}

QString FluxoNFe::ResultadoCarta(const QString& x) { return ResultadoCartaCorrecao(x); }
QString FluxoNFe::ContadorCarta(const QString& t) { return ContadorCartaCorrecao(t); }

QList<QStringList> FluxoNFe::CartasDaNota() const {
  if (Lista.Atual < 0 || Lista.Atual >= Lista.Quantidade()) return {};
  QList<QStringList> l = sql::Linhas(
      rede_, QStringLiteral("select nseqevento,correcao,xmlresp from danfecc where danfe=:danfe order by nseqevento desc"),
      {{QStringLiteral("danfe"), Lista.Linha(Lista.Atual).Danfe}});
  for (QStringList& r : l) r[2] = ResultadoCartaCorrecao(r.value(2));
  return l;
}

FluxoNFe::DesfechoCarta FluxoNFe::EnviaCartaCorrecao() {
  if (Lista.Quantidade() == 0) {
    Mensagem(QStringLiteral("Nenhuma nota fiscal disponível."), QStringLiteral("Carta de Correção"),
             QStringLiteral("OK"));
    return DesfechoCarta::SemNota;
  }
  if (CartaCorrecao.size() < 15) {
    PaginaPedida = QStringLiteral("TsCartaCorrecao");
    return DesfechoCarta::Curta;
  }
  const LinhaRegistro l = Lista.Linha(std::max(0, Lista.Atual));
  ConfigurarComponenteNFe();
  if (avisaSemCertificado(l.Empresa)) return DesfechoCarta::Falha;
  TKvNFe& nfe = *nfe_;
  TNFeStatusServico& st = *nfe.WebServices().StatusServico;
  QString erro;
  try {
    if (!st.ExecutarChamada()) erro = st.Mensagem;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  if (!erro.isEmpty()) {
    Mensagem(erro, QStringLiteral("Carta de Correção"), QStringLiteral("OK"));
    return DesfechoCarta::Falha;
  }
  // The letter's sequence is drawn and its row kept for it, under the note's
  // row lock, before anything is sent: a letter of the same note sent at
  // another workstation meanwhile takes the next one, never the same.
  int seq = 0;
  QString reserva;
  ExecutaLancamento(
      [&] {
        reserva.clear();
        sql::Valor(rede_, QStringLiteral("select recno from danfe where recno=:recno for update"),
                   {{QStringLiteral("recno"), l.Recno}});
        const QString maior = sql::Valor(
            rede_, QStringLiteral("select nseqevento from danfecc where danfe=:danfe order by nseqevento desc limit 0,1"),
            {{QStringLiteral("danfe"), l.Danfe}});
        seq = ProximaSequenciaCarta(maior.toInt());
        if (LimiteCartas(seq)) return;
        sql::Executa(rede_,
                     QStringLiteral("insert into danfecc (danfe,correcao,xmlresp,nseqevento) values (:danfe,:correcao,"
                                    "'',:seq)"),
                     {{QStringLiteral("danfe"), l.Danfe},
                      {QStringLiteral("correcao"), CartaCorrecao},
                      {QStringLiteral("seq"), seq}});
        reserva = sql::Valor(rede_, QStringLiteral("select last_insert_id()"));
      },
      rede_);
  if (LimiteCartas(seq)) {
    Mensagem(QStringLiteral("Limite de envios de Carta de Correção por Nota Fiscal alcançado: 19 envios."),
             QStringLiteral("Carta de Correção"), QStringLiteral("OK"));
    return DesfechoCarta::Limite;
  }
  nfe.EventoNFe.Evento.Clear();
  nfe.EventoNFe.idLote = l.Recno.toLongLong();
  TInfEvento& e = nfe.EventoNFe.Evento.New()->InfEvento;
  e.chNFe = l.Danfe.left(44);
  e.CNPJ = SoNumeros(Doc.edtEmitCNPJ.trimmed());
  if (e.CNPJ.isEmpty()) e.CNPJ = e.chNFe.mid(6, 14);
  e.dhEvento = TextoParaDataHora(AgoraNFCe()) - 3.0 / (24 * 60);
  e.tpEvento = teCCe;
  e.cOrgaoInformado = e.chNFe.left(2).toInt();
  e.tpAmb = Estado.Ambiente != 0 ? taHomologacao : taProducao;
  e.nSeqEvento = seq;
  e.detEvento.xCorrecao = CartaCorrecao;
  e.detEvento.SetxCondUso(QString());
  TRetInfEvento ret;
  try {
    nfe.EnviarEvento(l.Recno.toLongLong());
    ret = nfe.EventoNFe.Evento.Items(0)->RetInfEvento;
  } catch (const EAbort&) {
    devolveSequenciaCarta(rede_, reserva);
    throw;
  } catch (const std::exception& ex) {
    devolveSequenciaCarta(rede_, reserva);
    Mensagem(QString::fromUtf8(ex.what()), QStringLiteral("Carta de Correção"), QStringLiteral("OK"));
    return DesfechoCarta::Falha;
  }
  Respostas = nfe.WebServices().EnvEvento->RetornoServico;
  MostrarRespostaXml();
  sql::Executa(rede_, QStringLiteral("update danfecc set xmlresp=:resposta where recno=:recno"),
               {{QStringLiteral("resposta"), Respostas.toUtf8()}, {QStringLiteral("recno"), reserva}});
  // The event registered is told as the success it is; any other answer as a warning.
  MostraMensagem(ret.xMotivo + AvisoDataHoraEvento(ret.cStat), QStringLiteral("Carta de Correção"), QStringLiteral("OK"),
                 0, ret.cStat == 135 ? clGreen : clBlack, 0, 0);
  return ret.cStat == 135 ? DesfechoCarta::Enviada : DesfechoCarta::Falha;
}

bool FluxoNFe::EnviaContingencia() {
  const auto naoPendente = [this] {
    Mensagem(Msg(QStringLiteral(", esta nota não está pendente de envio para Sefaz, as notas pendentes devem ter "
                                "status (DPEC ou FSDA).")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  };
  if (Lista.Atual < 0 || Lista.Atual >= Lista.Quantidade() ||
      !PendenteDeContingencia(Lista.Linha(Lista.Atual).Autorizacao))
    return naoPendente();
  const LinhaRegistro l = Lista.Linha(Lista.Atual);
  // The screen goes to the chosen note's movement first: its company's
  // certificate sends it and its own row takes the answer.
  if (!CarregarNotaSelecionada()) return false;
  Lista.Abre(SqlListaDanfeNFe(QStringLiteral("empresa=:empresa and numero=:numero and tiponfcnfe='NFE'")),
             {{QStringLiteral("empresa"), l.Empresa}, {QStringLiteral("numero"), l.Numero}});
  for (int k = 0; k < Lista.Quantidade(); ++k)
    if (Lista.Linha(k).Recno == l.Recno) Lista.Atual = k;
  ConfigurarComponenteNFe();
  if (Estado.FormaEmissao != 0) {
    PaginaPedida = QStringLiteral("TsWebService");
    Mensagem(Msg(QStringLiteral(", Mude o modo de emissão para normal, antes de usar esta função!")),
             QStringLiteral("Atenção"), QStringLiteral("OK"));
    return false;
  }
  if (avisaSemCertificado(l.Empresa)) return false;
  TKvNFe& nfe = *nfe_;
  try {
    if (!nfe.WebServices().StatusServico->ExecutarChamada()) return false;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    return false;
  }
  // One workstation at a time sends the note: two that both read it pending
  // would both send it. Held from the row's reading to the answer's writing.
  TTravaRede trava(NomeTravaEnvioNFe(l.Empresa, l.Numero));
  if (!TomaEnvioDoMovimento(trava, l.Numero, l.NotaFiscal)) return false;
  // The row as it stands now: a note another workstation sent (or cancelled)
  // since the list was read is no longer pending and goes nowhere again.
  const QStringList r = sql::Linha(
      rede_, QStringLiteral("select xmlx,nregdpec,dhregdpec,autorizacao from danfe where recno=:recno"),
      {{QStringLiteral("recno"), l.Recno}});
  if (r.isEmpty() || !PendenteDeContingencia(r.value(3))) {
    Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
    return naoPendente();
  }
  TConfiguracoesNFe* cfg = nfe.Configuracoes();
  const TdfeTipoEmissao salva = cfg->Geral()->FormaEmissao;
  cfg->Geral()->FormaEmissao = teContingencia;
  CarregarXmlNota(r.value(0));
  danfe_->Opcoes.ProtocoloTexto = ProtocoloDpec(r.value(1), r.value(2));
  const int formaSalva = Estado.FormaEmissao;
  bool ok = false;
  try {
    nfe.Enviar(1, false, false, false);
    ok = true;
  } catch (const EAbort&) {
    cfg->Geral()->FormaEmissao = salva;
    throw;
  } catch (const std::exception& e) {
    Mensagem(QString::fromUtf8(e.what()), QStringLiteral("Atenção"), QStringLiteral("OK"));
  }
  if (ok) {
    try {
      nfe.WebServices().Consulta->Limpar();
      nfe.Consultar();
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception&) {
    }
    // A note another workstation cancelled while the authority answered here
    // keeps its row: the sender is told and the send is no success.
    if (!GravarNotaDanfe()) {
      NotaFiscal* n = nfe.NotasFiscais().Count() > 0 ? nfe.NotasFiscais().GetItem(0) : nullptr;
      AvisaCanceladaEmOutraEstacao(l.NotaFiscal, l.Numero,
                                   n ? StatusNotaDanfe(n->Msg(), Estado.FormaEmissao) : QString());
      ok = false;
    }
  }
  Estado.FormaEmissao = formaSalva;
  cfg->Geral()->FormaEmissao = salva;
  danfe_->Opcoes.ProtocoloTexto.clear();
  Lista.Abre(Lista.UltimoSql(), Lista.UltimosParametros());
  return ok;
}

}  // namespace nfetela
