#include "fiscal/nfce/NFCeInutilizacao.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/nfce/NFCeFluxo.h"
#include "fiscal/nfce/NFCeServicos.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvAbort.h"

namespace nfcetela {

namespace {
int inteiro(const QString& t) { return t.trimmed().toInt(); }  // unconvertible text counts as 0
}  // namespace

RecusaInutilizacao ConfereInutilizacao(const PedidoInutilizacao& p) {
  const int ano = inteiro(p.Ano), inicio = inteiro(p.Inicio), fim = inteiro(p.Fim);
  using C = CampoInutilizacao;
  if (ano < 1) return {C::Ano, QStringLiteral(", o ano está com valor incorreto, Verifique !!!")};
  if (ano > 99) return {C::Ano, QStringLiteral(", o ano deve ter apenas 2 dígitos (09, 10, 11 ...) , Verifique !!!")};
  if (inicio < 1) return {C::Inicio, QStringLiteral(", o número inicial está com valor incorreto, Verifique !!!")};
  if (fim < 1) return {C::Fim, QStringLiteral(", o número final está com valor incorreto, Verifique !!!")};
  if (fim < inicio) return {C::Fim, QStringLiteral(", o número final não pode ser menor que o incial, Verifique !!!")};
  if (p.Motivo.trimmed().isEmpty())
    return {C::Motivo, QStringLiteral(", o motivo não pode ficar em branco, Verifique !!!")};
  return {};
}

bool InutilizaNumeracao(FluxoNFCe& f, const QString& empresa, const PedidoInutilizacao& p, CampoInutilizacao* foco) {
  auto avisa = [&](const QString& texto) {
    if (f.Silencioso()) GravaLog(QStringLiteral("NFCe"), texto);
    else MostraMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  };
  const RecusaInutilizacao r = ConfereInutilizacao(p);
  if (foco) *foco = r.Campo;
  if (r.Campo != CampoInutilizacao::Nenhum) {
    avisa(ApelidoLogado + r.Texto);
    return false;
  }
  QString cnpj = f.Doc.edtEmitCNPJ;
  if (SoNumeros(cnpj).isEmpty())
    cnpj =
        kvschema::Valor(&KvDb->Rede, QStringLiteral("select cnpj from empresa where descricao=") + EntreAspas(empresa));
  TKvNFe& nfe = KvNFCe();
  try {
    PreparaNFCe(empresa, f.Numero);
    nfe.WebServices().Inutiliza(SoNumeros(cnpj), p.Motivo, inteiro(p.Ano), inteiro(p.Modelo), inteiro(p.Serie),
                                inteiro(p.Inicio), inteiro(p.Fim));
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    f.Respostas = nfe.WebServices().Inutilizacao->RetornoServico;
    avisa(QString::fromUtf8(e.what()));
    return false;
  }
  f.Respostas = nfe.WebServices().Inutilizacao->RetornoServico;
  return true;
}

}  // namespace nfcetela
