#include "fiscal/nfce/NFCeInutilizacao.h"

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"

namespace nfcetela {

namespace {
// A whole number of the panel in the program's form; -1 for a text that is none
// (empty, letters, decimals) or one beyond the nine digits of a note's number.
int inteiroInutilizacao(const QString& t) {
  const std::optional<qint64> n = InteiroDoTexto(t);
  return n && *n >= 0 && *n <= 999999999 ? int(*n) : -1;
}
}  // namespace

RecusaInutilizacao ConfereInutilizacao(const PedidoInutilizacao& p, NumerosInutilizacao* Numeros) {
  NumerosInutilizacao n;
  n.Ano = inteiroInutilizacao(p.Ano);
  n.Modelo = inteiroInutilizacao(p.Modelo);
  n.Serie = inteiroInutilizacao(p.Serie);
  n.Inicio = inteiroInutilizacao(p.Inicio);
  n.Fim = inteiroInutilizacao(p.Fim);
  using C = CampoInutilizacao;
  if (n.Ano < 1) return {C::Ano, QStringLiteral(", o ano está com valor incorreto, Verifique !!!")};
  if (n.Ano > 99) return {C::Ano, QStringLiteral(", o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!")};
  if (n.Inicio < 1) return {C::Inicio, QStringLiteral(", o número inicial está com valor incorreto, Verifique !!!")};
  if (n.Fim < 1) return {C::Fim, QStringLiteral(", o número final está com valor incorreto, Verifique !!!")};
  if (n.Fim < n.Inicio)
    return {C::Fim, QStringLiteral(", o número final não pode ser menor que o incial, Verifique !!!")};
  // The model and the series go to the authority as they are read: a text that
  // is no number would void the range of another series.
  if (n.Modelo != 55 && n.Modelo != 65)
    return {C::Modelo, QStringLiteral(", o modelo deve ser 55 (NF-e) ou 65 (NFC-e), Verifique !!!")};
  if (n.Serie < 0 || n.Serie > 999)
    return {C::Serie, QStringLiteral(", a série está com valor incorreto, Verifique !!!")};
  if (p.Motivo.trimmed().isEmpty())
    return {C::Motivo, QStringLiteral(", o motivo não pode ficar em branco, Verifique !!!")};
  if (Numeros) *Numeros = n;
  return {};
}

QString RecusaFaixaComNotaNaoTransmitida(TZConnection* Rede, const QString& Empresa, const QString& Cnpj,
                                         const NumerosInutilizacao& N) {
  const QString falha = QStringLiteral(
      ", não foi possível conferir as notas ainda não transmitidas nessa faixa: nada foi inutilizado !!!");
  const ParametrosSql faixa{{QStringLiteral("inicio"), N.Inicio},
                            {QStringLiteral("fim"), N.Fim},
                            {QStringLiteral("modelo"), QString::number(N.Modelo)}};
  // The register's key begins with the note's 44 digits: the issuer at 7-20,
  // the model at 21-22, the series at 23-25 and the number at 26-34.
  TZQuery q(Rede);
  if (!AbreConsultaParametros(
          &q, Rede,
          QStringLiteral("select notafiscal,numero,autorizacao from danfe where autorizacao in "
                         "('NFCEOFFLINE','DPEC','FSDA') and substring(danfe,7,14)=:cnpj and "
                         "substring(danfe,21,2)=:modelo and substring(danfe,23,3)=:serie and "
                         "substring(danfe,26,9) regexp '^[0-9]{9}$' and cast(substring(danfe,26,9) as unsigned) "
                         "between :inicio and :fim order by substring(danfe,26,9) limit 1"),
          faixa + ParametrosSql{{QStringLiteral("cnpj"), Cnpj.rightJustified(14, u'0')},
                                {QStringLiteral("serie"), QString::number(N.Serie).rightJustified(3, u'0')}}))
    return falha;
  if (!q.IsEmpty())
    return QStringLiteral(", a nota fiscal [") + q.Fields(0)->AsString().trimmed() +
           QStringLiteral("] do movimento [") + q.Fields(1)->AsString().trimmed() +
           QStringLiteral("] foi emitida em contingência (") + q.Fields(2)->AsString().trimmed() +
           QStringLiteral(") e ainda não foi transmitida: transmita-a antes de inutilizar essa faixa. Nada foi "
                          "inutilizado !!!");
  // A number drawn for a movement (written on it in the draw's own posting)
  // whose note is not in the register yet: it is being built and sent. Its
  // series as the note takes it: a movement's series of 0 or no number goes
  // out as series 1, a blank one as the series not known yet.
  for (const char* tabela : {"venda", "os"}) {
    if (!AbreConsultaParametros(
            &q, Rede,
            QStringLiteral("select m.nf,m.numero from %1 m where m.empresa=:empresa and m.modelo=:modelo and "
                           "trim(m.nf) regexp '^[0-9]+$' and cast(trim(m.nf) as unsigned) between :inicio and :fim "
                           "and (trim(coalesce(m.serie,''))='' or (case when trim(m.serie) regexp '^[0-9]+$' and "
                           "cast(trim(m.serie) as unsigned)>0 then cast(trim(m.serie) as unsigned) else 1 end)="
                           ":serie) and coalesce(m.tipo,'')<>'C' and not exists "
                           "(select 1 from danfe d where d.empresa=m.empresa and d.numero=m.numero) limit 1")
                .arg(QLatin1String(tabela)),
            faixa + ParametrosSql{{QStringLiteral("empresa"), Empresa}, {QStringLiteral("serie"), N.Serie}}))
      return falha;
    if (!q.IsEmpty())
      return QStringLiteral(", o número [") + q.Fields(0)->AsString().trimmed() +
             QStringLiteral("] já foi tirado para o movimento [") + q.Fields(1)->AsString().trimmed() +
             QStringLiteral("], cuja nota ainda está sendo emitida: conclua a emissão antes de inutilizar essa "
                            "faixa. Nada foi inutilizado !!!");
  }
  return {};
}

QString TextoNumeracaoInutilizada(const QString& Apelido, const NumerosInutilizacao& N, int CStat,
                                  const QString& XMotivo, const QString& Protocolo) {
  return Apelido + QStringLiteral(", a numeração de ") + QString::number(N.Inicio) + QStringLiteral(" a ") +
         QString::number(N.Fim) + QStringLiteral(" (série ") + QString::number(N.Serie) +
         QStringLiteral(") foi inutilizada: ") + QString::number(CStat) + QStringLiteral(" - ") + XMotivo +
         (Protocolo.isEmpty() ? QString() : QStringLiteral(", protocolo ") + Protocolo);
}

bool InutilizaNumeracao(FluxoNFCe& f, const QString& empresa, const PedidoInutilizacao& p, CampoInutilizacao* foco) {
  auto avisa = [&](const QString& texto) {
    if (f.Silencioso()) GravaLog(QStringLiteral("NFCe"), texto);
    else MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  // The messages name the flow's user; the company's CNPJ is read on its database.
  const QString apelido = f.Apelido();
  NumerosInutilizacao n;
  const RecusaInutilizacao r = ConfereInutilizacao(p, &n);
  if (foco) *foco = r.Campo;
  if (r.Campo != CampoInutilizacao::Nenhum) {
    avisa(apelido + r.Texto);
    return false;
  }
  QString cnpj = f.Doc.edtEmitCNPJ;
  if (SoNumeros(cnpj).isEmpty())
    cnpj = kvschema::Valor(f.Rede(), QStringLiteral("select cnpj from empresa where descricao=") + EntreAspas(empresa));
  const QString contingencia = RecusaFaixaComNotaNaoTransmitida(f.Rede(), empresa, SoNumeros(cnpj), n);
  if (!contingencia.isEmpty()) {
    if (foco) *foco = CampoInutilizacao::Inicio;
    avisa(apelido + contingencia);
    return false;
  }
  TKvNFe& nfe = KvNFCe();
  try {
    PreparaNFCe(empresa, f.Numero);
    // Without the company's certificate nothing can be signed: said as such.
    if (!nfe.Configuracoes()->Certificados()->Definido()) throw EKvErro(nfce::AvisoSemCertificado(apelido, empresa));
    nfe.WebServices().Inutiliza(SoNumeros(cnpj), p.Motivo, n.Ano, n.Modelo, n.Serie, n.Inicio, n.Fim);
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    f.Respostas = nfe.WebServices().Inutilizacao->RetornoServico;
    avisa(QString::fromUtf8(e.what()));
    return false;
  }
  f.Respostas = nfe.WebServices().Inutilizacao->RetornoServico;
  // The authority's answer goes to the response panes; the user is told at once.
  const auto& inu = *nfe.WebServices().Inutilizacao;
  const QString texto = TextoNumeracaoInutilizada(apelido, n, inu.cStat, inu.xMotivo, inu.Protocolo);
  if (f.Silencioso()) GravaLog(QStringLiteral("NFCe"), texto);
  else MostraMensagem(texto, QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clGreen, 0, 0);
  return true;
}

}  // namespace nfcetela
