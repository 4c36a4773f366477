#include "finance/SessaoFinanceiro.h"

#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoQuery.h"

QString SessaoFinanceiro::TabelaMaquina(const QString& Prefixo) const {
  const QString numero = Maquina.trimmed().toLower();
  return Prefixo.toLower() + (numero.isEmpty() ? QStringLiteral("a0") : numero);
}

const QStringList& OpcoesRedeFinanceiro() {
  static const QStringList o = {
      QStringLiteral("numerochequeobrigatoriop"), QStringLiteral("numerochequeobrigatorior"),
      QStringLiteral("historicoobrigatoriop"),    QStringLiteral("historicoobrigatorior"),
      QStringLiteral("contaobrigatoriop"),        QStringLiteral("contaobrigatorior"),
      QStringLiteral("formaobrigatoriop"),        QStringLiteral("formaobrigatorior"),
      QStringLiteral("secundarioobrigap"),        QStringLiteral("secundarioobrigar"),
      QStringLiteral("principalobrigap"),         QStringLiteral("principalobrigar"),
      QStringLiteral("documentoobrigatoriop"),    QStringLiteral("documentoobrigatorior"),
      QStringLiteral("clienteobrigatoriop"),      QStringLiteral("clienteobrigatorior"),
      QStringLiteral("obrigatoriolancardiferenca"), QStringLiteral("recebermensagemexisteboleto"),
      QStringLiteral("mudadiautil"),              QStringLiteral("confirmaexclusao"),
      QStringLiteral("confirmaexclusaocomsenha"), QStringLiteral("datadocumentoobrigatoriop"),
      QStringLiteral("datadocumentoobrigatorior"), QStringLiteral("financeironumerarclone")};
  return o;
}

PadroesFinanceiro LePadroesFinanceiro(TZConnection* Rede) {
  PadroesFinanceiro p;
  if (!Rede) return p;
  TZQuery q(Rede);
  const QString sql = QStringLiteral(
      "select CustoPrincipalDefaultR,CustoSecundarioDefaultR,FormaPagamentoDefaultR,ContaClienteDefaultR,"
      "HistoricoDefaultR,ClienteDefaultR,LancamentoDefaultR,CustoPrincipalDefaultP,CustoSecundarioDefaultP,"
      "FormaPagamentoDefaultP,ContaClienteDefaultP,HistoricoDefaultP,ClienteDefaultP,LancamentoDefaultP,"
      "ComissaoPrincipal,ComissaoSecundario,ComissaoForma,ComissaoConta,ComissaoLancamento,HistoricoDefaultC "
      "from configveltrane limit 0,1");
  if (!AbreConsulta(&q, Rede, sql) || q.IsEmpty()) return p;
  auto le = [&q](const char* Campo) { return q.FieldByName(QLatin1String(Campo))->AsString(); };
  auto lancamento = [&le](const char* Campo) {
    const QString v = le(Campo).trimmed();
    return v.isEmpty() ? QStringLiteral("NORMAL") : v;
  };
  p.CustoPrincipalDefaultR = le("CustoPrincipalDefaultR");
  p.CustoSecundarioDefaultR = le("CustoSecundarioDefaultR");
  p.FormaPagamentoDefaultR = le("FormaPagamentoDefaultR");
  p.ContaClienteDefaultR = le("ContaClienteDefaultR");
  p.HistoricoDefaultR = le("HistoricoDefaultR");
  p.ClienteDefaultR = le("ClienteDefaultR");
  p.LancamentoDefaultR = lancamento("LancamentoDefaultR");
  p.CustoPrincipalDefaultP = le("CustoPrincipalDefaultP");
  p.CustoSecundarioDefaultP = le("CustoSecundarioDefaultP");
  p.FormaPagamentoDefaultP = le("FormaPagamentoDefaultP");
  p.ContaClienteDefaultP = le("ContaClienteDefaultP");
  p.HistoricoDefaultP = le("HistoricoDefaultP");
  p.ClienteDefaultP = le("ClienteDefaultP");
  p.LancamentoDefaultP = lancamento("LancamentoDefaultP");
  p.ComissaoPrincipal = le("ComissaoPrincipal");
  p.ComissaoSecundario = le("ComissaoSecundario");
  p.ComissaoForma = le("ComissaoForma");
  p.ComissaoConta = le("ComissaoConta");
  p.ComissaoLancamento = lancamento("ComissaoLancamento");
  p.HistoricoDefaultC = le("HistoricoDefaultC");
  return p;
}

SessaoFinanceiro SessaoFinanceiroDoPrograma(const SessaoPrograma& programa) {
  SessaoFinanceiro s;
  s.Login = programa.Login;
  s.Empresa = programa.Empresa;
  s.Maquina = programa.Maquina;
  s.Nuvem = !ChaveHalvani.isEmpty();
  s.PastaPrograma = kv::pastaPrograma();
  s.SimboloMoeda = SimboloMoeda.trimmed().isEmpty() ? QStringLiteral("R$") : SimboloMoeda;
  s.FormatoData = FormatoData.trimmed().isEmpty() ? QStringLiteral("dd/mm/yyyy") : FormatoData;
  s.MultaAtraso = MultaAtraso;
  s.JurosMora = JurosMora;
  s.CidadeEmpresa = CidadeEmpresa;
  s.EnderecoEmpresa1 = EnderecoEmpresa1;
  s.EnderecoEmpresa2 = EnderecoEmpresa2;
  s.Ftp = FtpFinanceiro{FtpEnderecoFinanceiro, FtpPastaFinanceiro, FtpUsuarioFinanceiro, FTPSenhaFinanceiro};
  s.Modulo = programa.Modulo;
  for (const QString& d : programa.Direitos) s.Direitos << d.toLower();
  for (const QString& o : programa.OpcoesLocais) s.OpcoesLocais << o.toLower();
  s.EmpresasVisiveis = programa.EmpresasVisiveis;
  s.EmpresasVisiveis.removeDuplicates();
  s.EmpresasGrupo = static_cast<int>(programa.EmpresasGrupo.size());
  s.CorSolida = programa.Aparencia.Cor;
  s.CorFonteSolida = programa.Aparencia.CorFonte;
  if (!programa.Rede) return s;
  s.Rede = programa.Rede;
  s.Tmp = EscolheConexao(programa.Tmp, programa.Rede);
  s.NumeracaoAutomatica = ConfigRedeAtiva(QStringLiteral("NumeracaoAutomatica"), QString(), s.Rede);
  s.NumeracaoMultiEmpresa = ConfigRedeAtiva(QStringLiteral("numeracaomultiempresa"), QString(), s.Rede);
  s.ManterFiltro = ConfigRedeAtiva(QStringLiteral("financeiromanterfiltro"), QString(), s.Rede);
  s.ProtocoloNfseVisivel = ConfigRedeAtiva(QStringLiteral("contavisivelprotocolonfse"), QString(), s.Rede);
  for (const QString& o : OpcoesRedeFinanceiro())
    if (ConfigRedeAtiva(o, QString(), s.Rede)) s.OpcoesRede << o;
  s.Padroes = LePadroesFinanceiro(s.Rede);
  s.LoteBancoVisivel =
      !PegaValorSql(QStringLiteral("select clienteconta from conta where layoutcnab<>'' limit 0,1"), s.Rede).isEmpty();
  s.RateioExiste = !PegaValorSql(QStringLiteral("select recno from rateio limit 0,1"), s.Rede).isEmpty();
  return s;
}

SorteioNumero SorteioFinanceiro(const SessaoFinanceiro& S) {
  return SorteioNumero{S.Rede, S.NumeracaoMultiEmpresa, S.Maquina, S.Apelido()};
}

AutorLog AutorFinanceiro(const SessaoFinanceiro& S) { return AutorLogDe(S); }
