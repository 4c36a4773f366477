#include "pos/CxCaixaPagamento.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxGeralPagamentoLancamento.h"
#include "stock/UntFuncoesEstoque.h"

namespace {
AberturaPagamento& abertura() {
  static AberturaPagamento a;
  return a;
}
AberturaNotaPaulista& notaPaulista() {
  static AberturaNotaPaulista a;
  return a;
}
EmissaoNfce& nfce() {
  static EmissaoNfce e;
  return e;
}
EmissaoCfe& cfe() {
  static EmissaoCfe e;
  return e;
}
void avisa(const SessaoCaixa& S, const QString& texto) {
  MostraMensagem(S.Apelido() + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}
}  // namespace

void DefineAberturaPagamento(AberturaPagamento a) { abertura() = std::move(a); }
void DefineAberturaNotaPaulista(AberturaNotaPaulista a) { notaPaulista() = std::move(a); }
void DefineGeradorNfce(EmissaoNfce e) { nfce() = std::move(e); }
void DefineEmissorCfe(EmissaoCfe e) { cfe() = std::move(e); }


AvisoSemNfce AvisoVendaSemNfce(const SessaoCaixa& S, const QString& Numero) {
  if (S.Config.emitirnfcefinalvenda || S.Config.emitircfesatfinalvenda) return {};
  if (S.Config.modelodocfiscalcx.toUpper() != u"NFCE") return {};
  if (Numero.trimmed().isEmpty() || Numero.contains(QLatin1String("OR-"))) return {};
  TZQuery c(S.Rede);
  // The company's certificate, given in any of its three forms (a PFX file's
  // path, the PFX kept in the database, a certificate of the system's store by
  // its serial), and its CSC. A certificate taken off leaves its columns empty;
  // a company with no row of settings has none.
  c.SQL.SetText(QStringLiteral(
      "select coalesce(e.nfcecsc,'')<>'' as csc, exists(select 1 from configfiscal c where c.id_empresa=e.recno and "
      "(coalesce(c.serial,'')<>'' or coalesce(c.caminho,'')<>'' or coalesce(length(c.arquivo),0)>0)) as certificado "
      "from empresa e where e.descricao=:empresa limit 1"));
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(S.Empresa);
  c.Open();
  const bool csc = !c.IsEmpty() && c.FieldByName(QStringLiteral("csc"))->AsInteger() != 0;
  const bool certificado = !c.IsEmpty() && c.FieldByName(QStringLiteral("certificado"))->AsInteger() != 0;
  const QString linha = QStringLiteral("  Venda ") + Numero + QStringLiteral(" gravada sem NFC-e");
  if (csc && certificado)
    return {linha + QStringLiteral(": para emiti-la, clique no botão NFC-e (Geração de Nota fiscal consumidor "
                                   "eletrônica)"),
            {}};
  // Not configured: what is missing, and where the office defines it.
  const QString falta = !certificado && !csc ? QStringLiteral("o certificado digital e o CSC")
                        : !certificado       ? QStringLiteral("o certificado digital")
                                             : QStringLiteral("o CSC");
  const QString onde = !certificado && !csc ? QStringLiteral("no botão Definir Certificado e no campo CSC NFCe")
                       : !certificado       ? QStringLiteral("no botão Definir Certificado")
                                            : QStringLiteral("no campo CSC NFCe");
  return {linha, S.Apelido() + QStringLiteral(", a venda ") + Numero +
                     QStringLiteral(" foi gravada sem NFC-e: falta ") + falta + QStringLiteral(" da empresa ") +
                     S.Empresa + QStringLiteral(". Defina em Tabelas > Empresa, ") + onde + QStringLiteral(".")};
}

void MostraAvisoVendaSemNfce(const AvisoSemNfce& A, const std::function<void(const QString&)>& MostraLinha) {
  if (!A.Linha.isEmpty() && MostraLinha) MostraLinha(A.Linha);
  if (!A.Mensagem.isEmpty())
    MostraMensagem(A.Mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

ResultadoComoPagar ComoPagar(TVendaEmCurso& Venda, const ArgumentosPagamento& a,
                             const std::function<void()>& LimparDados, const OpcoesComoPagar& Opcoes) {
  const SessaoCaixa& S = a.Sessao;
  // The next sale's header, for the clearing of the sale this payment stores;
  // it holds only while this payment runs.
  Venda.ProximoCabecalho = a.ProximoCabecalho;
  struct Esquece {
    TVendaEmCurso& Venda;
    ~Esquece() { Venda.ProximoCabecalho.reset(); }
  } esquece{Venda};
  // Work rows of a sale already stored (a crash after its commit) are cleared,
  // never paid again.
  if (LimpaVendaJaGravada(S, Venda)) {
    if (LimparDados) LimparDados();
    return ResultadoComoPagar::Recusado;
  }
  if (Opcoes.ExigeCliente && a.Cliente.isEmpty()) {
    avisa(S, QStringLiteral(", nome do cliente não pode ficar em Branco !!!  Verifique Por Favor."));
    return ResultadoComoPagar::Recusado;
  }
  if (a.Vendedor.isEmpty()) {
    avisa(S, QStringLiteral(", nome do vendedor não pode ficar em Branco !!!  Verifique Por Favor."));
    return ResultadoComoPagar::Recusado;
  }
  const TotaisVenda t = SomaPagamento(S);
  if (t.Total == 0 && t.Troca == 0) {
    avisa(S, QStringLiteral(", O Total a pagar está Zerado!!!  Verifique Por Favor."));
    return ResultadoComoPagar::Recusado;
  }
  if (ConfigRedeAtiva(QStringLiteral("vendapedirsenhalucroabaixo"), QString(), S.Rede)) {
    try {
      // "itbalcao" names the sale's item work table to the check (the session's).
      TestaLucroBaixo(S, a.Cliente, QStringLiteral("itbalcao"), S.Empresa);
    } catch (const EAbort&) {
      return ResultadoComoPagar::Recusado;
    }
  }
  if (S.Config.notafiscalpaulista &&
      (S.Config.emitirnfcefinalvenda || (Opcoes.CpfComSat && S.Config.emitircfesatfinalvenda)) &&
      MostraMensagem(S.Apelido() + QStringLiteral(", deseja informar CPF / CNPJ do consumidor para Nota Fiscal ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM" &&
      notaPaulista())
    if (const std::optional<ConsumidorVenda> c = notaPaulista()(S, a.Cliente)) AplicaConsumidor(Venda, *c);
  const DesfechoPagamento desfecho = abertura() ? abertura()(Venda, a) : DesfechoPagamento{};
  if (!desfecho.Pago) return ResultadoComoPagar::NaoPago;
  // Ended without its terms (told): the till is cleared, no fiscal document is
  // issued for a document reversed or paid at another till.
  // The consumer's document and the change belong to this sale's fiscal
  // document: the next sale starts without them, whether it was issued or not.
  const auto limpaVenda = [&] {
    Venda.CpfConsumidor.clear();
    Venda.TrocoVenda = 0;
    if (LimparDados) LimparDados();
  };
  if (desfecho.SemPrazos) {
    limpaVenda();
    return ResultadoComoPagar::NaoPago;
  }
  const QString numero = desfecho.Numero;
  const auto erroNfce = [&numero](const std::exception& e) {
    MostraMensagem(QStringLiteral("Erro ao tentar gerar NFC-e, verifique e volte a tentar o número da venda "
                                  "gerada é [") +
                       numero + QStringLiteral("] : \r\n") + QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  if (Opcoes.DocumentoFiscal) {
    if (S.Config.emitirnfcefinalvenda && !numero.contains(QLatin1String("OR-"))) {
      try {
        Opcoes.DocumentoFiscal(S.Empresa, numero);
      } catch (const EAbort&) {
      } catch (const std::exception& e) {
        erroNfce(e);
      }
    }
  } else if (!numero.contains(QLatin1String("OR-"))) {
    if (S.Config.emitirnfcefinalvenda) {
      RateiaDesconto(S, S.Empresa, numero);
      if (TemServicoBahia(S.Empresa, numero)) {
        MostraMensagem(S.Apelido() + QStringLiteral(", existe serviço entre os itens desta venda [") + numero +
                           QStringLiteral("], não será possivel gerar a NFCe! Vá no movimento e gera sua nota, "
                                          "separando o produto do serviço! "),
                       QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      } else if (nfce()) {
        try {
          nfce()(S, numero, ConsumidorNfce{Venda.TrocoVenda, Venda.CpfConsumidor, QString(), Venda.Cliente});
        } catch (const std::exception& e) {
          erroNfce(e);
        }
      }
    } else if (S.Config.emitircfesatfinalvenda) {
      RateiaDesconto(S, S.Empresa, numero);
      if (cfe()) cfe()(S.Empresa, numero, Venda.CpfConsumidor);
    }
  }
  limpaVenda();
  return ResultadoComoPagar::Pago;
}
