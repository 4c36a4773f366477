/*
 * Fills the program's global settings from the database, in three layers: this workstation's row
 * and options, the options of one area of the program, and the shop-wide tables. Each query's
 * first row is read once into a Linha, which the loaders then ask by column name, while on/off
 * options and user rights are copied into the global flags of the same name. Work that belongs to
 * timers or other modules goes through the optional handlers of ServicosConfiguracao.
 * RecarregaConfiguracao runs the layers in the order they need, since the shop-wide step uses
 * values such as EmpresaLocal and NumeroMaquina that must be settled before it.
 */
#include "app/FrmVariaveisConfiguracao.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "organizer/KvPontoRegras.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

// The single set of handlers, made on the first call and kept for the whole run. It is returned by
// reference, so a handler assigned by a caller is the one the loaders below find.
ServicosConfiguracao& ServicosDaConfiguracao() {
  static ServicosConfiguracao s;
  return s;
}

namespace {

// Runs a handler only when one has been assigned. The loaders can therefore call every service
// without a check of their own, and a program part that installs none still gets its settings
// loaded.
template <typename F, typename... A>
void servico(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}

// The first row of a select, by column name in lower case; empty when there is none.
class Linha {
public:
  // Reads everything at construction, so the object needs neither the query nor the connection
  // afterwards. A query for which AbreConsulta answers false leaves the same empty object as a
  // query without rows: every text is then empty and every number falls to the caller's default.
  Linha(TZConnection* Conexao, const QString& Sql) {
    TZQuery q(Conexao);
    if (AbreConsulta(&q, Conexao, Sql)) {
      q.First();
      if (!q.Eof())
        for (int i = 0; i < q.FieldCount(); ++i) {
          // Column names are stored in lower case because the callers spell them as they please:
          // the select may say "CaixaForma3" and the lookup "Caixaforma3", and both meet under
          // "caixaforma3".
          const TField* f = q.Fields(i);
          const QString nome = f->FieldName().toLower();
          valores_.insert(nome, f->AsString());
          // A null column keeps its entry among the texts but gets none among the numbers, so
          // numero() can tell "not filled in" from a stored 0 and apply its default only to the
          // first.
          if (f->IsNull()) continue;
          // A number column's number; a text column's text only in the program's form.
          if (IsNumericType(f->DataType()) && f->DataType() != ftBoolean) numeros_.insert(nome, f->AsFloat());
          else if (const std::optional<double> n = DecimalDoTexto(f->AsString())) numeros_.insert(nome, *n);
        }
    }
    q.Close();
  }
  // Tells whether a row was found, not whether it holds anything: a row made only of nulls still
  // counts, because each column is entered in valores_ before the null test.
  bool existe() const { return !valores_.isEmpty(); }
  // Gives a copy, so the result stays valid after a temporary Linha is gone; some loaders below
  // read one column that way. A misspelt column gives an empty text without any error.
  QString operator[](const char* coluna) const { return valores_.value(QLatin1String(coluna).toString().toLower()); }
  // The column's number; none when it is null, missing or no number.
  std::optional<double> numero(const char* coluna) const {
    const auto i = numeros_.constFind(QLatin1String(coluna).toString().toLower());
    return i == numeros_.cend() ? std::nullopt : std::optional<double>(*i);
  }
  // The number, Padrao where there is none.
  double numero(const char* coluna, double Padrao) const { return numero(coluna).value_or(Padrao); }
  // A whole-number column (counts, days, choices); Padrao where there is none.
  int inteiro(const char* coluna, int Padrao = 0) const {
    const std::optional<double> n = numero(coluna);
    // Accepts only a whole number that fits an int: 30 gives 30, while 2.5 and 3000000000 both
    // give Padrao. The range test must come before the conversion, because converting a double out
    // of range to int is undefined.
    return n && *n == std::trunc(*n) && std::fabs(*n) < 2147483648.0 ? int(*n) : Padrao;
  }

private:
  // Text of each column of the row, under its lower-case name. Empty as a whole when no row was
  // read.
  QHash<QString, QString> valores_;
  // The subset of the same columns that hold a number. A name present in valores_ and absent here
  // is a null or a text that does not read as a number.
  QHash<QString, double> numeros_;
};

// The keys of the rows of an option table, with status "T" in Ligadas.
void leOpcoes(TZConnection* Conexao, const QString& Tabela, QStringList* Ligadas, QStringList* Todas) {
  // Appends to the lists without emptying them, so each caller clears its list first; otherwise a
  // second load would double every key. Tabela is joined into the statement as it stands and must
  // be a table name chosen by the program.
  TZQuery q(Conexao);
  if (AbreConsulta(&q, Conexao, QStringLiteral("select nome,status from ") + Tabela)) {
    for (q.First(); !q.Eof(); q.Next()) {
      const QString nome = q.FieldByName(QStringLiteral("nome"))->AsString();
      if (Todas) *Todas << nome;
      // Only the exact text "T" switches an option on. Any other status, including an empty one,
      // leaves the key out of Ligadas although it still appears in Todas.
      if (q.FieldByName(QStringLiteral("status"))->AsString() == u"T") *Ligadas << nome;
    }
  }
  q.Close();
  // The lists are sorted list boxes.
  Ligadas->sort();
  // Todas may be null when the caller wants only the options that are on, as SetConfiguracaoLocal
  // does.
  if (Todas) Todas->sort();
}

// Pairs a global flag with the key it is loaded from. It only points at the flag, and the lists
// built from it are used up within the call that receives them.
struct Opcao {
  bool* valor;
  const char* chave;
};
// Turns the variable's own name into the option key, so the two cannot drift apart inside a list.
// It also means that renaming such a variable changes the key that is looked up. A flag whose key
// is spelled differently is loaded by a direct call instead.
#define KV_OPCAO(nome) \
  Opcao { &nome, #nome }

// Overwrites every listed flag, on or off, so an option switched off since the last load is also
// cleared in memory. opcoesLocais and direitos work the same way over the workstation's options
// and the user's rights.
void opcoesRede(std::initializer_list<Opcao> opcoes) {
  for (const Opcao& o : opcoes) *o.valor = ConfigRedeAtiva(QLatin1String(o.chave));
}
void opcoesLocais(std::initializer_list<Opcao> opcoes) {
  for (const Opcao& o : opcoes) *o.valor = ConfigLocalAtiva(QLatin1String(o.chave));
}
void direitos(std::initializer_list<Opcao> opcoes) {
  for (const Opcao& o : opcoes) *o.valor = TemDireito(QLatin1String(o.chave));
}

// Tests for an empty text only. A value made of blanks counts as filled in and is kept, unless the
// caller trims it first.
QString ouPadrao(const QString& texto, const QString& padrao) { return texto.isEmpty() ? padrao : texto; }

// The first line of a file of the program folder; empty when it is missing.
QString primeiraLinha(const QString& relativo) {
  QFile f(CaminhoPrograma(relativo));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QTextStream(&f).readLine();
}

// True unless the table exists and holds no row.
bool temLinhas(const QString& Tabela, const QString& Campo = QString()) { return !TabelaComRegistro(Tabela, Campo); }

// The one choice of connection for the workstation's own tables. The option list, the settings row
// and the test for the counter sale table all go through it, so they look in the same database.
TZConnection* localConfiguracao() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

}  // namespace

// Rebuilds the four option lists, those of the shop and those of this workstation, each as
// "switched on" and "all known keys". The lists are emptied first because leOpcoes appends. If a
// table cannot be opened its lists stay empty.
void MontaMemoConfigDireito() {
  Variaveis->ListaConfigRede.clear();
  Variaveis->ListaConfigRedeTotal.clear();
  leOpcoes(&KvDb->Rede, QStringLiteral("cfblob"), &Variaveis->ListaConfigRede, &Variaveis->ListaConfigRedeTotal);
  Variaveis->ListaConfigLocal.clear();
  Variaveis->ListaConfigLocalTotal.clear();
  leOpcoes(localConfiguracao(), TabelaOpcoesMaquina, &Variaveis->ListaConfigLocal, &Variaveis->ListaConfigLocalTotal);
}

// Loads what belongs to this workstation. It renews the list of local options that are on, but not
// ListaConfigLocalTotal, which MontaMemoConfigDireito fills. Running it again is the normal way to
// pick up changed settings.
void SetConfiguracaoLocal() {
  ServicosConfiguracao& s = ServicosDaConfiguracao();
  Variaveis->ListaConfigLocal.clear();
  leOpcoes(localConfiguracao(), TabelaOpcoesMaquina, &Variaveis->ListaConfigLocal, nullptr);

  // A column read further down must also be named in this select; one that is missing here yields
  // an empty text or the default, with no message. The order of the columns does not matter.
  const Linha c(localConfiguracao(),
                QStringLiteral(
                    "select EmpresaLocal,BackupProgramado,MatrizFtp,modelodocfiscalcx,filialftp,EnviarCaixaPapel,"
                    "pontobiometrico,enderecoftp,usuarioftp,senhaftp,CaixaForma2,Caixaforma3,CaixaForma4,"
                    "ImpressoraPadraoPreConta,ImpressoraPadraoPreContaRede,precontapapel,ImpressoraPadraoLocal,"
                    "ImpressoraPadraoBalcaoGourmet,ImpressoraPadraoFastFood,ImpressoraPadraoDelivery,portafiscal,"
                    "identificacaofiscal,DuracaoTelaInatividade,MicroTerminal,MicroTerminalTimeOut,"
                    "FormaPagamentoValeTroco,TipoPrecoAplicar,leitorporta,leitorserial,metodoaproximacao,GourmetPerfil,"
                    "tipotef,viatef,balanca,portabalanca,BalancaBaudrate,BalancaDataBits,BalancaParity,"
                    "FormaPagamentoTroca,CodigoFilizola,CodigoToledo,caixapapel,BalcaoPapel,tipocaixa,codigosuprimento,"
                    "FormaPagamentoComprovante,FormaPagamentoAssinatura,ImpressoraNotaConsumidor,MicroTerminalQtde,"
                    "Numero_Usuario,TituloCaixa,TituloBalcao,TituloExpedicao,concentradormodelo,concentradorporta,"
                    "calimologin,codigopesagemautomatico,UltimoBackup,BackupProgramado,smsqtcaracter from ") +
                    TabelaConfigMaquina + QStringLiteral(" limit 0,1"));
  servico(s.TimerContagemEstoque, false);

  // The setting is kept as text but judged as a number. Empty, 0, negative or non-numeric content
  // all give "160", because inteiro() returns 0 for what it cannot read; "140" stays "140".
  smsqtcaracter = c.inteiro("smsqtcaracter") <= 0 ? QStringLiteral("160") : c["smsqtcaracter"];
  UltimoBackup = c["UltimoBackup"];
  BackupProgramado = c["BackupProgramado"];
  TextoBackupProgramado = QStringLiteral("( Backup Programado ") + BackupProgramado + QStringLiteral(" ) ");
  TipoTef = c["tipotef"];
  // Without a value in tipotef the two settings below are not touched, so on a reload they keep
  // what an earlier load gave them.
  if (!TipoTef.isEmpty()) {
    viatef = c.inteiro("viatef");
    tefcabecalhovia = ConfigLocalAtiva(QStringLiteral("tefcabecalhovia"));
  }
  ConcentradorModelo = c["concentradormodelo"];
  opcoesLocais({KV_OPCAO(UsoTouchScreen)});
  opcoesRede({KV_OPCAO(obrigatoriolancarserial), KV_OPCAO(recebermensagemexisteboleto),
              KV_OPCAO(movimentoimprimaloteproduto)});
  TipoPrecoAplicar = c["TipoPrecoAplicar"];
  FormaPagamentoValeTroco = c["FormaPagamentoValeTroco"];
  leitorporta = c["leitorporta"];
  ImpressoraPadraoLocal = c["ImpressoraPadraoLocal"].trimmed();
  ImpressoraNotaConsumidor = c["ImpressoraNotaConsumidor"].trimmed();
  ImpressoraPadraoPreContaRede = c["ImpressoraPadraoPreContaRede"].trimmed();
  precontapapel = c["precontapapel"].trimmed();
  ImpressoraPadraoPreConta = c["ImpressoraPadraoPreConta"].trimmed();
  FormaPagamentoAssinatura = c["FormaPagamentoAssinatura"].trimmed();
  // This is more than a plain value: once InstalaEventosVariaveis has run, the edit has
  // TipoNegocioChange as its change handler, so writing it can switch the area and its theme in
  // the middle of the load. An empty tipocaixa counts as "Loja".
  Variaveis->TipoNegocio = ouPadrao(c["tipocaixa"], QStringLiteral("Loja"));
  titulocaixa = c["TituloCaixa"];
  titulobalcao = c["TituloBalcao"];
  opcoesRede({KV_OPCAO(caixacodbalancapeso), KV_OPCAO(vendanotasimplesnaoimprimetroca)});
  modelodocfiscalcx = c["modelodocfiscalcx"].toUpper();
  FormaPagamentoComprovante = MaiusculoSemAspas(c["FormaPagamentoComprovante"]);
  CodigoFilizola = c["CodigoFilizola"];
  CodigoToledo = c["CodigoToledo"];
  codigopesagemautomatico = c["codigopesagemautomatico"];
  DuracaoTelaInatividade = c.inteiro("DuracaoTelaInatividade");
  // The stored figure is multiplied by 1000 for the handler: 30 is passed on as 30000. An empty
  // column passes 0.
  servico(s.IntervaloTelaInatividade, DuracaoTelaInatividade * 1000);
  // A device path, or the number of an old COM port (read by the scale as /dev/ttyS n-1).
  PortaBalanca = c["portabalanca"].trimmed();
  Balanca = c["balanca"];
  // The column holds the text of a choice, and only its leading digit is used: "3 - cbr9600"
  // becomes 3. An empty text or one that starts with another character becomes 0.
  BalancaBaudrate = int(InteiroDoTexto(c["BalancaBaudrate"].left(1)).value_or(0));  // "3 - cbr9600"
  // Has to be read before the comparison with the company's state further down. A missing file
  // gives an empty text, which differs from every state.
  EstadoIbptax = primeiraLinha(QStringLiteral("\\hal\\esttax.txt")).toUpper();
  // Comes before the query below, which finds the company by EmpresaLocal.
  DefineEmpresaLogada(c["EmpresaLocal"]);
  const Linha empresa(&KvDb->Rede, QStringLiteral("select id_empresa,siglaestado from empresa where descricao=") +
                                       EntreAspas(EmpresaLocal) + QStringLiteral(" limit 0,1"));
  const QString estado = empresa["siglaestado"].toUpper();
  // Asks for an import only when the company's state is known and is not the one named in the
  // file. With "BA" in the file and "SP" for the company the handler receives "SP"; with no
  // company row nothing happens. EstadoIbptax itself is not changed here.
  if (!estado.isEmpty() && estado != EstadoIbptax) servico(s.ImportaTabelaIBPTax, estado);
  CaixaPapel = c["caixapapel"];
  BalcaoPapel = c["BalcaoPapel"];
  EnviarCaixaPapel = c["EnviarCaixaPapel"];
  CaixaForma2 = c["CaixaForma2"];
  CaixaForma3 = c["Caixaforma3"];
  CaixaForma4 = c["CaixaForma4"];
  // The whole names: the exchange names its packages by their first 8
  // characters and compares rows with the whole name.
  MatrizFTP = c["MatrizFtp"];
  FilialFTP = c["filialftp"];
  EnderecoFTP = c["enderecoftp"];
  UsuarioFTP = c["usuarioftp"];
  // The settings screen keeps the passwords sealed under the shop key.
  SenhaFTP = LeSegredo(kvrede::rede(), c["senhaftp"]);
  FormaPagamentoTroca = c["FormaPagamentoTroca"];

  opcoesRede({KV_OPCAO(TrocoRelogio), KV_OPCAO(emailenviarpdf), KV_OPCAO(estoquealterarsaldo)});
  opcoesLocais({KV_OPCAO(emitircfesatfinalvenda), KV_OPCAO(nfceimpitemumalinha), KV_OPCAO(emitirnfcefinalvenda),
                KV_OPCAO(PagamentoPrecoPercentual), KV_OPCAO(displaytorregertec), KV_OPCAO(ComissaoProduto),
                KV_OPCAO(ImprimeAmarelo), KV_OPCAO(backupautomatico)});
  // The fiscal libraries are part of this program: nothing to install.
}

// Loads the options of one area; the name is compared in lower case, so its spelling may vary. The
// lines before the first branch run for every name, and an area without a branch of its own, such
// as "producao", gets only those. Calls for different areas add up, since each one writes just its
// own flags.
void CarregaConfiguracaoArea(const QString& Area) {
  ServicosConfiguracao& s = ServicosDaConfiguracao();
  servico(s.TimerMemoria, true);
  // The shared database's name comes from the program folder; the temporary
  // database's tables are qualified by its name followed by "tmp.".
  NomeBanco = NomeBancoPrograma();
  PrefixoTemporario = NomeBanco + QStringLiteral("tmp.");
  const QString area = Area.toLower();

  if (area == u"fiscal") {
    opcoesRede({KV_OPCAO(sefaznt005), KV_OPCAO(nfeexibirvendedorobs), KV_OPCAO(nfeexigepiscofins),
                KV_OPCAO(cfopobrigatorionositens), KV_OPCAO(nfeexibirseriaisitens), KV_OPCAO(nfceexibiritens)});
    opcoesLocais({KV_OPCAO(emitirnfcefinalvenda)});
  } else if (area == u"todos") {
    opcoesRede({KV_OPCAO(notafiscalpaulista), KV_OPCAO(movpermitevalorzerado)});
    direitos({KV_OPCAO(VendaMudaVendaPaga)});
    const Linha f(&KvDb->Rede, QStringLiteral("select FtpPastaCliente,FtpEnderecoCliente,FtpUsuarioCliente,"
                                              "FTPSenhaCliente,FtpPastaFinanceiro,FtpEnderecoFinanceiro,"
                                              "FtpUsuarioFinanceiro,FTPSenhaFinanceiro,FtpEndereco,FtpPasta,"
                                              "FtpUsuario,FtpSenha from configcalimo limit 0,1"));
    FtpEndereco = f["FtpEndereco"];
    FtpPasta = f["FtpPasta"];
    FtpUsuario = f["FtpUsuario"];
    // The three transfer passwords of this branch are stored sealed, like SenhaFTP of the
    // workstation, and pass through LeSegredo. Addresses, folders and users are taken as they are.
    FTPSenha = LeSegredo(kvrede::rede(), f["FtpSenha"]);
    FtpEnderecoCliente = f["FtpEnderecoCliente"];
    FtpPastaCliente = f["FtpPastaCliente"];
    FtpUsuarioCliente = f["FtpUsuarioCliente"];
    FTPSenhaCliente = LeSegredo(kvrede::rede(), f["FTPSenhaCliente"]);
    FtpEnderecoFinanceiro = f["FtpEnderecoFinanceiro"];
    FtpPastaFinanceiro = f["FtpPastaFinanceiro"];
    FtpUsuarioFinanceiro = f["FtpUsuarioFinanceiro"];
    FTPSenhaFinanceiro = LeSegredo(kvrede::rede(), f["FTPSenhaFinanceiro"]);
    opcoesRede(
        {KV_OPCAO(baixausarvalorprevisto), KV_OPCAO(financeirohistoricoincremental), KV_OPCAO(vidasenhacredito)});
    // Loaded by a direct call because the key ends in "ligada" while the variable ends in
    // "Ligado"; KV_OPCAO would look up the wrong name.
    TesteInternetLigado = ConfigRedeAtiva(QStringLiteral("testeinternetligada"));
    opcoesLocais({KV_OPCAO(AlertaSaldoNegativo)});
    opcoesRede({KV_OPCAO(ExibirPrecoCusto)});
    TemGrade = temLinhas(QStringLiteral("grade"));
    opcoesLocais({KV_OPCAO(poyntativo)});
    opcoesRede({KV_OPCAO(xmlatualizencm), KV_OPCAO(clientepermitecpfigual), KV_OPCAO(clientepermitecnpjigual),
                KV_OPCAO(ExibirPrecoCusto), KV_OPCAO(atualizarformapagcliente)});
    NumeracaoMultiEmpresa = ConfigRedeAtiva(QStringLiteral("numeracaomultiempresa"));
    FormatoData = QStringLiteral("dd/mm/yyyy");
    FormatoValor = QStringLiteral("#,##0.00");
    EscalaEtiqueta = QStringLiteral("100");
    ClienteLiberado = QStringLiteral("N");
    EnviadoContas = QStringLiteral("N");
    opcoesLocais({KV_OPCAO(tefimpressoraguilhotina)});
    opcoesRede({KV_OPCAO(estoquesugerircodigo)});
    // Depends on estoquesugerircodigo, which the line above must already have loaded. With that
    // option off this one is false whatever its own status says.
    estoquenaoalterarcodigo = estoquesugerircodigo && ConfigRedeAtiva(QStringLiteral("estoquenaoalterarcodigo"));
    // One on/off option chooses between two names: on gives "zip", off or unknown gives "scp".
    TipoBackup = ConfigRedeAtiva(QStringLiteral("tipobackup")) ? QStringLiteral("zip") : QStringLiteral("scp");
    // Passes the flag loaded earlier in this branch, so the handler is told on every load whether
    // to run or to stop, and must stay after that line.
    servico(s.TimerPoynt, poyntativo);
  } else if (area == u"caixa") {
    opcoesRede({KV_OPCAO(cxexibirformasdinheiro), KV_OPCAO(caixacapturaalteradesconto)});
    opcoesLocais({KV_OPCAO(convorcsemapagar)});
    direitos({KV_OPCAO(BalcaoAlterarPreco), KV_OPCAO(caixaalterarpreco)});
    // No limit is needed for correctness here: Linha reads the first row and ignores the rest.
    const Linha c(localConfiguracao(),
                  QStringLiteral("select CaixaPapelOrdemServico,descricaoobjpagtocaixa  from ") + TabelaConfigMaquina);
    CaixaPapelOrdemServico = c["CaixaPapelOrdemServico"];
    descricaoobjpagtocaixa = c["descricaoobjpagtocaixa"];
    // Every query runs; a later one cannot turn a found picture back into none.
    ExisteFotoProduto = false;
    // The question is only whether some group, subgroup or product has a picture, so each select
    // returns a key and existe() looks at whether a row came back. The flag is reset just above so
    // that a reload can also turn it off.
    for (const char* sql : {"select recno from grupo where jpeg<>'' and jpeg is not null",
                            "select recno from subgrupo where jpeg<>'' and jpeg is not null",
                            "select recno from estoque where LocalFotoProduto<>'' and LocalFotoProduto is not null "
                            "limit 0,1"})
      if (Linha(&KvDb->Rede, QString::fromUtf8(sql)).existe()) ExisteFotoProduto = true;
    opcoesLocais({KV_OPCAO(GavetaNaoFiscal)});
  } else if (area == u"cliente") {
    opcoesRede({KV_OPCAO(ClienteCpfObriga), KV_OPCAO(ClienteCnpjObriga), KV_OPCAO(ClienteEnderecoObriga),
                KV_OPCAO(clientecodigoobriga), KV_OPCAO(ClienteBairroObriga), KV_OPCAO(clientehoratecnicaobriga),
                KV_OPCAO(SugiraCodigoCliente), KV_OPCAO(clienteemailigual)});
    opcoesLocais({KV_OPCAO(paisvidatitular)});
    opcoesRede({KV_OPCAO(buscacnpjcliente),
                KV_OPCAO(ClientePaisObriga),
                KV_OPCAO(clientevendedorobriga),
                KV_OPCAO(clientecidadeobriga),
                KV_OPCAO(clienteestadoobriga),
                KV_OPCAO(clienteindicacaoobriga),
                KV_OPCAO(clienteorigemindicacaoobriga),
                KV_OPCAO(clienteatividadeobriga),
                KV_OPCAO(clienterazaosocialobriga),
                KV_OPCAO(clientecepobriga),
                KV_OPCAO(clienteinscricaoestadualobriga),
                KV_OPCAO(clienteinscricaomunicipalobriga),
                KV_OPCAO(clientetelefoneresidencialobriga),
                KV_OPCAO(clientetelefonecomercialobriga),
                KV_OPCAO(ClipotemailObriga),
                KV_OPCAO(clienteemailobriga),
                KV_OPCAO(clientealertaemail),
                KV_OPCAO(clienteconvenioobriga),
                KV_OPCAO(clientedoutorobriga),
                KV_OPCAO(petracaobriga),
                KV_OPCAO(petchipobriga),
                KV_OPCAO(petpedigreeobriga),
                KV_OPCAO(petespecieobriga),
                KV_OPCAO(petfotoobriga),
                KV_OPCAO(petnascimentoobriga),
                KV_OPCAO(petpelagemobriga),
                KV_OPCAO(clienteformapagobriga),
                KV_OPCAO(clientecelularobriga),
                KV_OPCAO(clientewhatsappobriga),
                KV_OPCAO(clientecelularcobrancaobriga),
                KV_OPCAO(clientetelefonecobrancaobriga),
                KV_OPCAO(clienteemailcobrancalobriga)});
  }
}

// Loads what the whole shop shares, then brings this workstation's counter sale table and the
// exchange payment form up to date. It writes to the database as well as reading it. It expects
// EmpresaLocal, UsuarioLogado, ApelidoLogado and NumeroMaquina to be set, since its queries and
// table names are built from them.
void SetConfiguracaoGlobal() {
  direitos({KV_OPCAO(osalterarinicioservico), KV_OPCAO(osalterarfimservico)});
  DireitoLiberacao = QStringLiteral("Supervisor");

  const Linha g(
      &KvDb->Rede,
      QStringLiteral(
          "select PontoSerial,recno,isspadrao,VidaExibirTipoCliente,Natureza,NomePrecoVenda,NomePrecoPromocao,"
          "NomePrecoRevenda,NomePrecoPromocaoRevenda,AtividadeBloqueio,TipoImpressao,TipoConversao,Empresa,"
          "titulovendedor,EnderecoEmpresa2,EnderecoEmpresa1,unidadeinteira,TipoClinica,FormatoData,EstadoEmpresa,"
          "CidadeEmpresa,TituloVenda,TiTuloCompra,TituloOrcamento,TituloEntInterna,TituloOrdemServico,"
          "NotaFiscalQtdeItens,TipoOrdenacao,TituloPedido,TituloSaiInterna,TituloDevCliente,TituloDevFornecedor,"
          "CnpjEmpresa,DescartarDigitos,diasorcamentocancelar,NomeExtra1,NomeExtra2,NomeExtra3,obs1,obs2,obs3,obs4,"
          "obs5,obs6,descontomaximo,caixatrococonfirmar,caixaqtdeconfirmar,clientepadrao,titulograde1,titulograde2,VendaClientePadrao,lucrominimovenda,"
          "percentualdevolucaoconsignacao,CompraMensagem,CompraDados,diasreservacancelar,VendaMemo,ServicoMemo,"
          "PedidoMemo,OrcamentoMemo,PrePedidoMemo,FormulaCalculo,FormulaCalculoPro,FormulaCalculoProRev,"
          "NomeMovimentoExtra1,NomeMovimentoExtra2,NomeMovimentoExtra3,metodocustomedio,PercentualMenorPreco,"
          "CaixaCfopNfcecab,modeloNfe,ImpressaoPadraoMovimento,microbackuprede,metodoaproximacao,"
          "atividadenfeipibaseicms,pais from configgeral limit 0,1"));
  microbackuprede = g["microbackuprede"];
  // An empty country counts as "BRASIL", so a shop that never chose one gets the real. The
  // comparison is exact, capitals and accent included. The currency must be settled here because
  // the default price names further down begin with SimboloMoeda.
  pais = ouPadrao(g["pais"], QStringLiteral("BRASIL"));
  // The currency of the country; any other country keeps what it had.
  if (pais == u"BRASIL") {
    SimboloMoeda = QStringLiteral("R$");
    NomeMoeda = QStringLiteral("REAL");
    NomeMoedaPlural = QStringLiteral("REAIS");
  } else if (pais == u"ANGOLA") {
    SimboloMoeda = QStringLiteral("Kz");
    NomeMoeda = QStringLiteral("KWANZA");
    NomeMoedaPlural = QStringLiteral("KWANZAS");
  } else if (pais == u"JAPÃO") {
    SimboloMoeda = QStringLiteral("¥");
    NomeMoeda = QStringLiteral("YEN");
    NomeMoedaPlural = QStringLiteral("YENS");
  }
  atividadenfeipibaseicms = g["atividadenfeipibaseicms"];
  metodoaproximacao = g["metodoaproximacao"];
  if (metodoaproximacao != u"T" && metodoaproximacao != u"A") {
    metodoaproximacao = QStringLiteral("T");
    // Only over a value still not one of the two: a method another workstation
    // chose meanwhile stays.
    ExecutaSqlSemReplicacao(QStringLiteral("update configgeral set metodoaproximacao='T' where "
                                           "coalesce(metodoaproximacao,'') not in ('T','A')"));
  }
  // The column holds one entry a line. The empty case is handled apart because splitting an empty
  // text gives a list with one empty entry, not an empty list. In the pattern "\r\n" stands first,
  // so such a break counts once: "A\r\nB" gives two entries, not three.
  DefineMicrosDoPonto(g["PontoSerial"].isEmpty()
                          ? QStringList()
                          : g["PontoSerial"].split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
  DiasReservaCancelar = g.inteiro("diasreservacancelar");
  ImpressaoPadraoMovimento = g["ImpressaoPadraoMovimento"];
  titulovendedor = ouPadrao(g["titulovendedor"], QStringLiteral("Vendedor"));
  metodocustomedio = g["metodocustomedio"];
  modeloNfe = g["modeloNfe"];
  CaixaCfopNfcecab = g["CaixaCfopNfcecab"];
  opcoesRede({KV_OPCAO(nfenaotottribvenda), KV_OPCAO(nfenaotottribdevolucaofornec), KV_OPCAO(nfceenviarcodfornecedor),
              KV_OPCAO(petcomissionadoexige), KV_OPCAO(Petitemfornecedor), KV_OPCAO(estoquenegativoorcamento)});
  percentualdevolucaoconsignacao = g.numero("percentualdevolucaoconsignacao", 0);
  TipoClinica = ouPadrao(g["TipoClinica"], QStringLiteral("Dentária"));
  CnpjEmpresa = g["CnpjEmpresa"];
  NomeEmpresa = g["Empresa"];
  EnderecoEmpresa1 = g["EnderecoEmpresa1"];
  EnderecoEmpresa2 = g["EnderecoEmpresa2"];
  const Linha empresa(
      &KvDb->Rede,
      QStringLiteral("select empresanomecompleto,razaosocial,vendamensagem,vendadados from empresa where descricao=") +
          EntreAspas(EmpresaLocal) + QStringLiteral(" limit 0,1"));
  if (empresa.existe()) {
    // The name printed over the till's reports is the company's full name, else
    // the name the shop gave its general settings; while those still hold the
    // new database's placeholder (or nothing), the company's corporate name.
    const bool geralDado = !NomeEmpresa.trimmed().isEmpty() &&
                           NomeEmpresa.trimmed() != QStringLiteral("Configure Nome da Sua Empresa");
    // With no full name, "Loja Sol" in the general settings and "Sol Ltda" as corporate name, the
    // result is "Loja Sol"; if the general settings still hold the placeholder, it is "Sol Ltda".
    // If the corporate name is empty too, the general text stays.
    NomeEmpresa = ouPadrao(empresa["empresanomecompleto"],
                           geralDado ? NomeEmpresa : ouPadrao(empresa["razaosocial"], NomeEmpresa));
    // The company's own lines win over the general ones, each separately: a company with only
    // vendadados filled in replaces the first line and keeps the general second one.
    EnderecoEmpresa1 = ouPadrao(empresa["vendadados"], EnderecoEmpresa1);
    EnderecoEmpresa2 = ouPadrao(empresa["vendamensagem"], EnderecoEmpresa2);
  }
  FormatoData = g["FormatoData"];
  EstadoEmpresa = g["EstadoEmpresa"];
  CidadeEmpresa = ouPadrao(g["CidadeEmpresa"], QStringLiteral("Salvador"));
  if (ExisteTabela(QStringLiteral("bairro"), QStringLiteral("rede")) && GenericoDb)
    GenericoDb->CriaBairro(nullptr, &KvDb->Rede);
  UnidadeInteira = g["unidadeinteira"];
  TipoOrdenacao = g["TipoOrdenacao"];
  TipoImpressao = g["TipoImpressao"];
  TipoConversao = g["TipoConversao"];
  PercentualMenorPreco = g.numero("PercentualMenorPreco", 0);
  FormulaCalculo = g["FormulaCalculo"];
  FormulaCalculoPro = g["FormulaCalculoPro"];
  FormulaCalculoProRev = g["FormulaCalculoProRev"];
  ServicoMemo = g["ServicoMemo"];
  PedidoMemo = g["PedidoMemo"];
  OrcamentoMemo = g["OrcamentoMemo"];
  PrePedidoMemo = g["PrePedidoMemo"];
  DescartarDigitos = g.inteiro("DescartarDigitos");
  VendaClientePadrao = g["VendaClientePadrao"];
  VendaMemo = g["VendaMemo"];
  AtividadeBloqueio = g["AtividadeBloqueio"];
  // Hands MaiorValor two texts, the shop's discount limit and that of the seller whose apelido is
  // the logged user. A user without a seller row contributes an empty text. The value depends on
  // who is logged in, so it has to be loaded again when the user changes.
  DescontoMaximo =
      MaiorValor(g["descontomaximo"], Linha(&KvDb->Rede, QStringLiteral("select descontopercentual from vendedor "
                                                                        "where apelido=") +
                                                             EntreAspas(UsuarioLogado) +
                                                             QStringLiteral(" limit 0,1"))["descontopercentual"]);
  TituloVenda = g["TituloVenda"];
  TiTuloCompra = g["TiTuloCompra"];
  TiTuloGrade1 = ouPadrao(g["titulograde1"], QStringLiteral("Descrição 1 - configure"));
  TiTuloGrade2 = ouPadrao(g["titulograde2"], QStringLiteral("Descrição 2 - configure"));
  TituloOrcamento = g["TituloOrcamento"];
  TituloEntInterna = g["TituloEntInterna"];
  TituloPedido = g["TituloPedido"];
  TituloSaiInterna = g["TituloSaiInterna"];
  TituloDevCliente = g["TituloDevCliente"];
  TituloDevFornecedor = g["TituloDevFornecedor"];
  TituloOrdemServico = g["TituloOrdemServico"];
  lucrominimovenda = g.numero("lucrominimovenda", 0);
  // Left empty, the till asks above R$ 1.000,00 of change and 1.000 units of an item.
  caixatrococonfirmar = g.numero("caixatrococonfirmar", 1000);
  // The default applies only to a null or unreadable column. A stored 0 is a number and stays 0,
  // here and for caixatrococonfirmar.
  caixaqtdeconfirmar = g.numero("caixaqtdeconfirmar", 1000);
  // The rate with the places its column keeps (four), for the movements that read it back.
  IssPadrao = FormatFloat(QStringLiteral("#,##0.00##"), g.numero("isspadrao", 0));
  VidaExibirTipoCliente = g["VidaExibirTipoCliente"];
  NomeExtra1 = g["NomeExtra1"];
  NomeExtra2 = g["NomeExtra2"];
  NomeExtra3 = g["NomeExtra3"];
  NomeMovimentoExtra1 = g["NomeMovimentoExtra1"];
  NomeMovimentoExtra2 = g["NomeMovimentoExtra2"];
  NomeMovimentoExtra3 = g["NomeMovimentoExtra3"];
  // The defaults follow the currency chosen above, for example "R$ Venda" in Brazil and "Kz Venda"
  // in Angola. A name the shop typed is kept as it is.
  NomePrecoVenda = ouPadrao(g["NomePrecoVenda"], SimboloMoeda + QStringLiteral(" Venda"));
  NomePrecoPromocao = ouPadrao(g["NomePrecoPromocao"], SimboloMoeda + QStringLiteral(" Promoção"));
  NomePrecoRevenda = ouPadrao(g["NomePrecoRevenda"], SimboloMoeda + QStringLiteral(" Revenda"));
  NomePrecoPromocaoRevenda = ouPadrao(g["NomePrecoPromocaoRevenda"], SimboloMoeda + QStringLiteral(" Prom Revenda"));
  opcoesRede({KV_OPCAO(fracaopizza), KV_OPCAO(MaiorValorPizza), KV_OPCAO(naovendepizza),
              KV_OPCAO(estoqueexcluirreferencia), KV_OPCAO(brisvelfichatecnicabaixaconstante),
              KV_OPCAO(cfopobrigatorio)});

  formapagamentofidelidade =
      Linha(&KvDb->Rede,
            QStringLiteral("select formapagamentofidelidade from configcalimo limit 0,1"))["formapagamentofidelidade"];

  const Linha v(&KvDb->Rede, QStringLiteral("select DiasAtrasoBloqueio,cartaoprincipal,cartaosecundario,AngolaNif,"
                                            "VendaCustoPrincipal,VendaCustoSecundario,VendaFormaPagamento,"
                                            "VendaContaCliente,VendaVendedor,CompraCustoPrincipal,"
                                            "CompraCustoSecundario,CompraFormaPagamento,CompraContaCliente,"
                                            "CompraVendedor,multaatraso,parcela1,parcela2,parcela3,parcela4,parcela5,"
                                            "parcela6,parcela7,JurosMora,ClienteExtra1,ClienteExtra2 from "
                                            "configveltrane limit 0,1"));
  CartaoPrincipal = v["cartaoprincipal"];
  CartaoSecundario = v["cartaosecundario"];
  AngolaNif = ouPadrao(v["AngolaNif"], QStringLiteral("NIF"));
  ClienteExtra1 = v["ClienteExtra1"];
  ClienteExtra2 = v["ClienteExtra2"];
  VendaCustoPrincipal = v["VendaCustoPrincipal"];
  VendaCustoSecundario = v["VendaCustoSecundario"];
  VendaFormaPagamento = v["VendaFormaPagamento"];
  VendaContaCliente = v["VendaContaCliente"];
  CompraCustoPrincipal = v["CompraCustoPrincipal"];
  CompraCustoSecundario = v["CompraCustoSecundario"];
  CompraFormaPagamento = v["CompraFormaPagamento"];
  CompraContaCliente = v["CompraContaCliente"];
  CompraVendedor = PrimeiraMaiuscula(v["CompraVendedor"]);
  VendaVendedor = PrimeiraMaiuscula(v["VendaVendedor"]);
  // The position in this array ties each variable to its column: index 0 is parcela1, index 6 is
  // parcela7. Another instalment would need an entry here, its column in the select above, and a
  // higher limit in this loop and in the one that builds the update.
  QString* parcelas[] = {&Parcela1, &Parcela2, &Parcela3, &Parcela4, &Parcela5, &Parcela6, &Parcela7};
  // The column name is built in a temporary whose characters live until the end of the statement,
  // long enough for the lookup. Holding the pointer in a variable for a later line would leave it
  // dangling.
  for (int i = 0; i < 7; ++i) *parcelas[i] = v[QStringLiteral("parcela%1").arg(i + 1).toLatin1().constData()];
  MultaAtraso = v.numero("multaatraso", 0);
  JurosMora = v.numero("JurosMora", 0);
  DiasAtrasoBloqueio = v.inteiro("DiasAtrasoBloqueio");

  // The instalments of the counter sale settings of this workstation.
  TabelaBalcaoMaquina = QStringLiteral("cfbalcao") + NumeroMaquina;
  // "limit 0" asks for no rows, so the query only finds out whether the table can be read. When it
  // cannot, the table is created, which must happen before the update below.
  if (!ExisteArquivoMySql(localConfiguracao(),
                          QStringLiteral("select recno from ") + TabelaBalcaoMaquina + QStringLiteral(" limit 0")) &&
      GenericoDb)
    GenericoDb->CriaLocMaqCfBalcao(nullptr, localConfiguracao());
  QStringList p;
  // Builds the assignments p1 to p7 from the shop's instalments. inteiro() turns an empty or
  // fractional value into 0, so with parcela1 = 30 and parcela2 empty, p1 receives 30 and p2
  // receives 0, and no assignment is left without a value.
  for (int i = 0; i < 7; ++i)
    p << QStringLiteral("p%1=").arg(i + 1) +
             NumeroSql(double(v.inteiro(QStringLiteral("parcela%1").arg(i + 1).toLatin1().constData())));
  // There is no condition, so every row of this workstation's table takes the shop's instalments.
  // This happens at each load, and values written to these columns in between are replaced.
  ExecutaSqlLocal(QStringLiteral("update ") + TabelaBalcaoMaquina + QStringLiteral(" set ") + p.join(u','));

  const Linha gourmet(&KvDb->Rede, QStringLiteral("select GourmetQtdeMaximaItens,gourmetqtdelinhastopo,"
                                                  "gourmetqtdelinhasRodape,brisvelprodutossemcomissao from "
                                                  "configgourmet limit 0,1"));
  // At least one line is kept at the top and at the foot: an empty, zero or negative setting gives
  // 1, while 3 stays 3.
  gourmetqtdelinhastopo = std::max(1, gourmet.inteiro("gourmetqtdelinhastopo"));
  gourmetqtdelinhasRodape = std::max(1, gourmet.inteiro("gourmetqtdelinhasRodape"));

  opcoesRede({KV_OPCAO(producaoalteracustoestoque), KV_OPCAO(gourmetcustoautomatico)});
  TemSerie = temLinhas(QStringLiteral("serie"));
  opcoesRede({KV_OPCAO(PrincipalObrigaR),
              KV_OPCAO(SecundarioObrigaR),
              KV_OPCAO(ClienteObrigatorioR),
              KV_OPCAO(NumeroChequeObrigatorioR),
              KV_OPCAO(DocumentoObrigatorioR),
              KV_OPCAO(DataDocumentoObrigatorioR),
              KV_OPCAO(HistoricoObrigatorioR),
              KV_OPCAO(FormaObrigatorioR),
              KV_OPCAO(ContaObrigatorioR),
              KV_OPCAO(clienteobrigatoriop),
              KV_OPCAO(numerochequeobrigatoriop),
              KV_OPCAO(documentoobrigatoriop),
              KV_OPCAO(datadocumentoobrigatoriop),
              KV_OPCAO(historicoobrigatoriop),
              KV_OPCAO(formaobrigatoriop),
              KV_OPCAO(contaobrigatoriop),
              KV_OPCAO(principalobrigap),
              KV_OPCAO(secundarioobrigap),
              KV_OPCAO(ExibirSaldo),
              KV_OPCAO(ExibirFornecedor),
              KV_OPCAO(ExibirPrecoRevenda),
              KV_OPCAO(ExibirPrecoPromocaoRevenda),
              KV_OPCAO(CompraAlteraEstoqueFornecedor),
              KV_OPCAO(movimentoexigirlote),
              KV_OPCAO(CustoMudaValor),
              KV_OPCAO(confirmaexclusao),
              KV_OPCAO(confirmaexclusaocomsenha),
              KV_OPCAO(NumeracaoAutomatica),
              KV_OPCAO(ObrigatorioLancarDiferenca),
              KV_OPCAO(mudadiautil),
              KV_OPCAO(saidainternaprecocusto),
              KV_OPCAO(saidainternaprecovenda),
              KV_OPCAO(pedidoimprimeemissao),
              KV_OPCAO(EstoqueGrupoObrigatorio),
              KV_OPCAO(EstoqueSubGrupoObrigatorio),
              KV_OPCAO(AbateDescontoComissao),
              KV_OPCAO(ultimoprecovenda),
              KV_OPCAO(clientevendaobrigacadastro)});
  // With related units registered the option does not matter.
  IgnoraUnidadeRelacionada =
      temLinhas(QStringLiteral("estoqueunidade")) || ConfigRedeAtiva(QStringLiteral("xmlignoraunidrelacionada"));
  // Looks the rate up for the date given by AgoraServidor and on behalf of ApelidoLogado, so the
  // user must be known by now. The value is that of the moment of loading and is not renewed until
  // the next load.
  ValorDolar = ValorDolarDia(SessaoDoPrograma().Rede, ApelidoLogado, AgoraServidor().DataTexto, QStringLiteral("N"));
  opcoesRede({KV_OPCAO(visiveldestinatario), KV_OPCAO(NotaFiscalCodigoBarra), KV_OPCAO(EstoqueAvisoSaldo),
              KV_OPCAO(EstoqueNegativo), KV_OPCAO(estoquenegativoorcamentomovimento), KV_OPCAO(contacorrenteviculada),
              KV_OPCAO(UsoNaturezaProduto), KV_OPCAO(EstoqueAvisoAbaixoMinimo), KV_OPCAO(metodocalculocustomedio),
              KV_OPCAO(referenciarodape), KV_OPCAO(EstoqueIcmsSubstituicao), KV_OPCAO(compramudavalor),
              KV_OPCAO(VisivelPrecoVenda), KV_OPCAO(VisivelPrecoCompra), KV_OPCAO(VisivelPrecoCusto),
              KV_OPCAO(VisivelPrecoRevenda), KV_OPCAO(VisivelPrecoPromocao), KV_OPCAO(VisivelPrecoPromocaoRevenda)});

  // The payment form of the exchange of goods must exist, of type OUTRAS. Tills
  // that start together take the settings row's lock first, so the second
  // looks for the form once the first has stored it, and the shop gets one.
  try {
    ExecutaLancamento([] { GaranteFormaTroca(&KvDb->Rede, true); }, &KvDb->Rede);
  } catch (const EDatabaseError& e) {
    // A database error while making sure of the payment form is shown and then dropped, so the
    // settings loaded so far stay in force and the last step still runs. Other kinds of exception
    // are not caught here and leave the function.
    MostraMensagem(QStringLiteral("(ExecutaSql) ") + e.Message(), QStringLiteral("Atenção"), QStringLiteral("OK"), 0,
                   clRed, 10, 0);
  }
  // Stands last, so the handler finds all the settings of this function already in place.
  servico(ServicosDaConfiguracao().VerificaSchemas);
}

void RecarregaConfiguracao() {
  SetConfiguracaoLocal();
  CarregaConfiguracaoArea(QStringLiteral("todos"));
  CarregaConfiguracaoArea(QStringLiteral("fiscal"));
  // The area of the running module.
  static const QHash<QString, QString> areas = {{QStringLiteral("PRODUCAO"), QStringLiteral("producao")},
                                                {QStringLiteral("KELVOR HALVANI PRODUCAO"), QStringLiteral("producao")},
                                                {QStringLiteral("KELVOR CAIXA"), QStringLiteral("caixa")},
                                                {QStringLiteral("KELVOR HALVANI CAIXA"), QStringLiteral("caixa")},
                                                {QStringLiteral("OTICA"), QStringLiteral("caixa")},
                                                {QStringLiteral("ZENDRA"), QStringLiteral("caixa")},
                                                {QStringLiteral("DURUDUD"), QStringLiteral("brisvel")},
                                                {QStringLiteral("BRISVEL"), QStringLiteral("brisvel")},
                                                {QStringLiteral("KELVOR HALVANI BRISVEL"), QStringLiteral("brisvel")},
                                                {QStringLiteral("DIZIDORIRO"), QStringLiteral("pet")},
                                                {QStringLiteral("KELVOR HALVANI PET"), QStringLiteral("pet")},
                                                {QStringLiteral("KELVOR HALVANI TOVARIN"), QStringLiteral("kelvor")}};
  // The lookup needs the module name exactly as written in the table, in capitals. Several module
  // names may lead to the same area.
  const QString area = areas.value(ModuloEmExecucao());
  // A module that is not in the table has no area to load, and goes on with the common settings
  // only.
  if (!area.isEmpty()) CarregaConfiguracaoArea(area);
  SetConfiguracaoGlobal();
}
