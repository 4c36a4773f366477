/*
 * Reads and writes what the NFS-e screen shows: the company's settings, the option lists, the
 * message texts and the movement being opened. The central path is AbreMovimentoNFSe, which fills
 * one AberturaNFSe from the database in order: issuer, settings, taker, items, header. Later steps
 * use earlier ones, as the taker's destination needs the issuer's state and the totals stored for
 * the workstation need the items summed. Settings travel through ConfiguracaoNFSe, with the logo
 * path changed between its stored and its shown form on the way. An issuer, taker or header that
 * is not found leaves its part unfilled and its flag unset; only a header query that fails makes
 * the opening return false.
 */
#include "fiscal/nfse/NFSeTelaRegras.h"

#include "fiscal/KvDFeUtil.h"

#include <QFileInfo>

#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Municipio.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfse {

namespace {

QString campoNFSe(TZQuery& q, const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); }
// The cleaned reading is for free text such as names and addresses. Values used to look something
// up, like the city passed to CodigoMunicipio, are read with campoNFSe instead, so that they are
// compared as stored.
QString limpoNFSe(TZQuery& q, const char* c) { return LimpaCaracteresEspeciais(campoNFSe(q, c)); }
// Blank text and text that is not a whole number both give padrao, while a stored "0" is a real
// value and stays 0. With padrao 1, " 2 " gives 2, "" gives 1 and "x" gives 1.
int inteiroOuNFSe(const QString& s, int padrao) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return s.trimmed().isEmpty() || !ok ? padrao : v;
}

}  // namespace

// Like the four lists after it, built once on the first call and handed out by reference for the
// rest of the program. IndiceItemNFSe compares whole texts, so rewording an item makes a setting
// saved with the old wording stop matching.
const QStringList& ItensNaturezaTrib() {
  static const QStringList l{QStringLiteral("1 - Simples Nacional"), QStringLiteral("2 - Fixo"),
                             QStringLiteral("3 - Depósito em Juízo"), QStringLiteral("4 - Exig. susp. decisão judicial"),
                             QStringLiteral("5 - Exig. susp. procedimento administrativo")};
  return l;
}
const QStringList& ItensRegEspTrib() {
  // The trailing spaces belong to the items: a text without them is a different one for
  // IndiceItemNFSe, so trimming either the list or the stored value would lose the match.
  static const QStringList l{QStringLiteral("1 - Microempresa municipal "),
                             QStringLiteral("2 - Estimativa "),
                             QStringLiteral("3 - Sociedade de profissionais "),
                             QStringLiteral("4 - Cooperativa "),
                             QStringLiteral("5 - Microempresário Individual (MEI) "),
                             QStringLiteral("6 - Micro. e Emp. Peq. Porte, (ME EPP) "),
                             QStringLiteral("7 - Lucro Real. "),
                             QStringLiteral("8 - Lucro Presumido.")};
  return l;
}
const QStringList& ItensTipoTrib() {
  static const QStringList l{QStringLiteral("1 - Isenta de ISS "),
                             QStringLiteral("2 - Imune "),
                             QStringLiteral("3 - Não Incidência no Município "),
                             QStringLiteral("4 - Não Tributável "),
                             QStringLiteral("5 - Retida "),
                             QStringLiteral("6 - Tributável dentro do município "),
                             QStringLiteral("7 - Tributável fora do município")};
  return l;
}
const QStringList& ItensIssRetido() {
  static const QStringList l{QStringLiteral("1 - Retido"), QStringLiteral("2 - Não retido")};
  return l;
}
const QStringList& ItensIncCultural() {
  static const QStringList l{QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")};
  return l;
}
// The match is exact in case, accents and spaces. A text that is not in the list, the empty one
// included, gives -1, and otherwise the index counts from 0, so "2 - Não retido" in ItensIssRetido
// gives 1.
int IndiceItemNFSe(const QStringList& Itens, const QString& Texto) { return Itens.indexOf(Texto); }

// C:\logos\a.png is stored as C:|logos|a.png, and LogoGravadoParaTela turns it back. Windows does
// not allow "|" in file names, so a Windows path survives the round trip unchanged. A path already
// in the stored form passes through as it is.
QString LogoParaGravar(const QString& Caminho) { return QString(Caminho).replace(QLatin1Char('\\'), QLatin1Char('|')); }
QString LogoGravadoParaTela(const QString& Gravado) {
  return QString(Gravado).replace(QLatin1Char('|'), QLatin1Char('\\'));
}

// Gives nothing both when the query fails and when no company has that description, so the caller
// cannot tell the two apart. Cidade may be null, and it is written only when a row was read.
std::optional<ConfiguracaoNFSe> LeConfiguracaoNFSe(TZConnection* Rede, const QString& Empresa, QString* Cidade) {
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select cidade,nfseNatureza,nfseRegime,nfseTipo,nfseIncentivo,nfseIss,"
                                             "nfseCodigo,nfseEmail,nfseNomeCertificado,nfseNomePrestadorLogo,"
                                             "nfseAmbiente,nfseTipoEnvio,nfseImpressao from empresa "
                                             "where descricao=:empresa"),
                              {{QStringLiteral("empresa"), Empresa}}) ||
      q.Eof())
    return std::nullopt;
  ConfiguracaoNFSe c;
  c.Natureza = campoNFSe(q, "nfseNatureza");
  c.Regime = campoNFSe(q, "nfseRegime");
  c.Tipo = campoNFSe(q, "nfseTipo");
  c.Incentivo = campoNFSe(q, "nfseIncentivo");
  c.Iss = campoNFSe(q, "nfseIss");
  c.Codigo = campoNFSe(q, "nfseCodigo");
  const QString email = campoNFSe(q, "nfseEmail");
  // A company that never stored a choice counts as wanting the e-mail: the empty column and "S"
  // give true, and other text gives false.
  c.EnviarEmail = email.isEmpty() || email == QLatin1String("S");
  c.NomeCertificado = campoNFSe(q, "nfseNomeCertificado");
  c.Logo = LogoGravadoParaTela(campoNFSe(q, "nfseNomePrestadorLogo"));
  // Rows without a usable number fall back to 1 for the environment and the sending type, and to 0
  // for the printing.
  c.Ambiente = inteiroOuNFSe(campoNFSe(q, "nfseAmbiente"), 1);
  c.TipoEnvio = inteiroOuNFSe(campoNFSe(q, "nfseTipoEnvio"), 1);
  c.Impressao = inteiroOuNFSe(campoNFSe(q, "nfseImpressao"), 0);
  if (Cidade) *Cidade = campoNFSe(q, "cidade");
  return c;
}

namespace {
// The twelve columns with the values to store.
QList<QPair<QString, QString>> colunasNFSe(const ConfiguracaoNFSe& C) {
  // The position of a column here matters: GravaConfiguracaoNFSe compares two of these lists index
  // by index and names its parameters by that index. Values are in their stored form, so the logo
  // carries "|" and the e-mail choice is "S" or "N".
  return {{QStringLiteral("nfseNatureza"), C.Natureza},
          {QStringLiteral("nfseRegime"), C.Regime},
          {QStringLiteral("nfseTipo"), C.Tipo},
          {QStringLiteral("nfseIncentivo"), C.Incentivo},
          {QStringLiteral("nfseIss"), C.Iss},
          {QStringLiteral("nfseCodigo"), C.Codigo},
          {QStringLiteral("nfseEmail"), C.EnviarEmail ? QStringLiteral("S") : QStringLiteral("N")},
          {QStringLiteral("nfseNomeCertificado"), C.NomeCertificado},
          {QStringLiteral("nfseNomePrestadorLogo"), LogoParaGravar(C.Logo)},
          {QStringLiteral("nfseAmbiente"), QString::number(C.Ambiente)},
          {QStringLiteral("nfseTipoEnvio"), QString::number(C.TipoEnvio)},
          {QStringLiteral("nfseImpressao"), QString::number(C.Impressao)}};
}
}  // namespace

bool GravaConfiguracaoNFSe(TZConnection* Rede, const QString& Empresa, const ConfiguracaoNFSe& C, QString* Erro,
                           const ConfiguracaoNFSe* Lida) {
  // Given what the screen read, only the columns its user changed are written:
  // another workstation's change of the others stays.
  const auto novas = colunasNFSe(C);
  // Without Lida this list stays empty, and the loop indexes it only after testing Lida. In that
  // case every column is written.
  const auto antes = Lida ? colunasNFSe(*Lida) : decltype(novas){};
  QStringList sets;
  ParametrosSql valores;
  for (int i = 0; i < novas.size(); ++i) {
    // The comparison is between stored forms, not raw columns. A company whose nfseEmail is empty
    // was read as true, which becomes "S" on both sides, so leaving the choice alone writes
    // nothing.
    if (Lida && antes[i].second == novas[i].second) continue;
    // The name keeps the column's index, so gaps are normal. When only the ISS and the environment
    // changed, the statement sets nfseIss=:v4,nfseAmbiente=:v9, with just these two values and the
    // company bound.
    const QString nome = QStringLiteral("v%1").arg(i);
    sets << novas[i].first + QLatin1Char('=') + QLatin1Char(':') + nome;
    valores.append({nome, novas[i].second});
  }
  // Nothing changed counts as saved. The database is not touched, so this path does not notice a
  // company that was renamed or deleted meanwhile.
  if (sets.isEmpty()) return true;
  valores.append({QStringLiteral("empresa"), Empresa});
  // The company's row is held while it is written: one another workstation
  // renamed or deleted since the screen read it takes nothing, and the user is
  // told so instead of the save being told done.
  bool existe = false;
  try {
    // The locking select and the update have to stay in the same block, because a lock taken with
    // "for update" lasts only as long as its transaction. existe is captured by reference since
    // the result is needed after the block has ended.
    ExecutaLancamento(
        [&] {
          existe = !LinhasComParametros(Rede,
                                        QStringLiteral("select recno from empresa where descricao=:empresa for update"),
                                        {{QStringLiteral("empresa"), Empresa}})
                        .isEmpty();
          if (existe)
            ExecutaSqlLancamento(QStringLiteral("update empresa set ") + sets.join(u',') +
                                     QStringLiteral(" where descricao=:empresa"),
                                 valores, Rede);
        },
        Rede);
  } catch (const EDatabaseError& e) {
    // A database failure is reported with its own message and returns here, so the test of existe
    // below speaks only for a block that ran through.
    if (Erro) *Erro = e.Message();
    return false;
  }
  if (!existe) {
    if (Erro)
      *Erro = QStringLiteral("a empresa [") + Empresa +
              QStringLiteral("] não existe mais, foi alterada ou excluída em outra estação: nada foi gravado");
    return false;
  }
  return true;
}

// Gives one key for spellings that differ in spaces, case or accents. "São Paulo" and "SP" are
// first joined to "SãoPauloSP", then put in upper case and freed of accents; the state is part of
// the key.
QString ChaveCidadeNFSe(const QString& Cidade, const QString& Uf) {
  QString t = Cidade + Uf;
  t.remove(u' ');
  return RemoveAcentos(MaiusculoSemAspas(t));
}

QString LocalizarCidadeNFSe(TZConnection* Rede, const QString& Cidade, const QString& Uf) {
  // The state's code limits the search to cities whose own code starts with the same two
  // characters, so a city of the same name in another state is not found. An unknown state or a
  // blank city ends the search before any query.
  const QString estado = CodigoEstadoIbge(Uf.trimmed().toUpper());
  if (estado.isEmpty() || Cidade.trimmed().isEmpty()) return QString();
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select cidade,cidadecodigo from cidade where left(cidadecodigo,2)=:estado "
                                             "order by recno"),
                              {{QStringLiteral("estado"), estado}}))
    return QString();
  const QString nome = Cidade.trimmed();
  const QString uf = Uf.trimmed().toUpper();
  const QString chave = ChaveCidadeNFSe(nome, uf);
  QString pelaChave;
  for (; !q.Eof(); q.Next()) {
    const QString cidade = campoNFSe(q, "cidade").trimmed();
    const QString codigo = campoNFSe(q, "cidadecodigo").trimmed();
    if (codigo.isEmpty()) continue;
    // A name equal but for case wins at once, even when an earlier row already matched by key.
    // Otherwise the first key match in recno order is kept, so the loop must run to the end before
    // pelaChave may be returned.
    if (cidade.compare(nome, Qt::CaseInsensitive) == 0) return codigo;
    if (pelaChave.isEmpty() && ChaveCidadeNFSe(cidade, uf) == chave) pelaChave = codigo;
  }
  return pelaChave;
}

// The list holds at most one entry, the certificate stored for the company. It is empty when the
// company has no recno, when no certificate row exists or when the certificate cannot be read.
QStringList CertificadosNFSe(TZConnection* Rede, const QString& Empresa) {
  const QString recno = certificado::RecnoEmpresa(Rede, Empresa);
  if (recno.isEmpty()) return {};
  const certificado::LinhaCertificado l = certificado::LeLinha(Rede, recno);
  if (!l.Existe) return {};
  const certificado::LeituraCertificado c = certificado::LeDaLinha(l);
  if (!c.Ok) return {};
  // The entry is the holder's name, a colon and the CNPJ. A certificate that yields no name is
  // shown by its whole subject instead, without the CNPJ added.
  return {c.RazaoSocial.isEmpty() ? c.Sujeito : c.RazaoSocial + QLatin1Char(':') + c.Cnpj};
}

// The text has no leading comma, unlike the other messages here, because it goes to the log as it
// stands; AbreMovimentoNFSe adds the comma for the screen's message.
QString TextoAvisoLogoAusente(const QString& Caminho) {
  return QStringLiteral(
             "não foi encontrado o arquivo de logo difinido na configuração para a nota fiscal, favor verificar!\r\n"
             "O caminho e arquivo definido é ") +
         Caminho + QStringLiteral(", para evitar problemas o sistema irá deixar em branco!");
}

MensagemNFSe PerguntaSaidaNFSe() {
  return {QStringLiteral(", deseja sair da nota fiscal eletrônica  de serviço?"), QStringLiteral("Responda-me"),
          QStringLiteral("?")};
}

MensagemNFSe PerguntaCertificadoNFSe() {
  return {QStringLiteral(", você deve selecionar o certificado para que seja possível gerar NFS-e. Deseja configurar "
                         "agora ?"),
          QStringLiteral("Responda-me"), QStringLiteral("?")};
}

// The address comes last, right after the third step's line break, so text added to the message
// belongs before it.
MensagemNFSe AjudaCertificadoNFSe() {
  return {QStringLiteral(", aconteceu um erro inesperado:\r\n"
                         "1 - Certifique que o seu certificado está instalado, caso esteja entre em contato com um "
                         "técnico em INFORMÁTICA ou o fornecedor do mesmo. \r\n"
                         "2 - Caso o certificado seja tipo A3, verifique se o driver esta adequadamente instalado ou "
                         "entre em contato com um técnico em INFORMÁTICA ou o fornecedor do certificado.\r\n"
                         "3 - Faça um teste no site da Receita Federal para verificar a integridade de seu "
                         "certificado: \r\n ") +
              EnderecoEcac(),
          QStringLiteral("Atenção")};
}

bool AbreMovimentoNFSe(const SessaoCaixa& S, const QString& Empresa, const QString& Numero, const QString& Parte,
                       const QString& Ordem, AberturaNFSe& A) {
  // Whatever a previous opening left in A is dropped first. This also matters for the item totals,
  // which are added to and never set.
  A = AberturaNFSe();
  TelaNFSe& T = A.Tela;
  TZConnection* Rede = S.Rede;
  T.Empresa = Empresa;
  T.NumeroDocumento = Numero;
  // The movement's number decides which header and item tables are read. These names are joined
  // into the SQL text because a table name cannot be a bound parameter, while number and company
  // are bound.
  T.Tabelas = TabelasDoMovimentoNFSe(Numero);

  // The issuer and the company's settings.
  {
    TZQuery q(Rede);
    if (AbreConsultaParametros(&q, Rede,
                               QStringLiteral("select cnpj,fantasia,InscricaoMunicipal,InscricaoEstadual,RazaoSocial,"
                                              "Cidade,SiglaEstado,Endereco,numero,complemento,bairro,cep,telefone "
                                              "from empresa where descricao=:empresa"),
                               {{QStringLiteral("empresa"), Empresa}}) &&
        !q.Eof()) {
      A.EmpresaAchada = true;
      T.EmitCNPJ = campoNFSe(q, "cnpj");
      T.EmitInscricaoMunicipal = TiraEspacos(SoNumeros(campoNFSe(q, "InscricaoMunicipal")));
      T.EmitInscricaoEstadual = TiraEspacos(SoNumeros(campoNFSe(q, "InscricaoEstadual")));
      T.EmitUF = campoNFSe(q, "SiglaEstado");
      T.EmitCEP = campoNFSe(q, "cep");
      T.EmitFone = campoNFSe(q, "telefone");
      T.EmitRazao = limpoNFSe(q, "RazaoSocial");
      T.EmitFantasia = limpoNFSe(q, "fantasia");
      T.EmitCidade = limpoNFSe(q, "Cidade");
      T.EmitLogradouro = limpoNFSe(q, "Endereco");
      T.EmitNumero = limpoNFSe(q, "numero");
      T.EmitComp = limpoNFSe(q, "complemento");
      T.EmitBairro = limpoNFSe(q, "bairro");
      // Takes the city as stored, not the cleaned EmitCidade, and the state read a few lines
      // above.
      T.EmitCodCidade = CodigoMunicipio(Rede, T.EmitUF, campoNFSe(q, "Cidade"));
    }
  }
  if (A.EmpresaAchada) {
    QString cidade;
    if (auto c = LeConfiguracaoNFSe(Rede, Empresa, &cidade)) A.Config = *c;
    // The settings' opening shows the company's city as stored.
    T.EmitCidade = cidade;
    // The file is looked for from this workstation. A blank setting means no logo was chosen and
    // raises no warning.
    if (!A.Config.Logo.trimmed().isEmpty() && !QFileInfo::exists(A.Config.Logo)) {
      const QString texto = TextoAvisoLogoAusente(A.Config.Logo);
      A.AvisoLogo = MensagemNFSe{QStringLiteral(", ") + texto, QStringLiteral("Atenção")};
      GravaLog(AutorLogDaSessao(S), QStringLiteral("NFE"), texto);
      // As stored: the "|" form the screen writes, or the backslashes of older rows.
      const QString lido = LogoParaGravar(A.Config.Logo), naTela = A.Config.Logo;
      A.Config.Logo.clear();
      try {
        // Only while it still holds the path read: a logo another workstation
        // set meanwhile stays.
        ExecutaSqlLancamento(QStringLiteral("update empresa set nfseNomePrestadorLogo='' where descricao=:empresa and "
                                            "(nfseNomePrestadorLogo=:lido or nfseNomePrestadorLogo=:natela)"),
                             {{QStringLiteral("empresa"), Empresa},
                              {QStringLiteral("lido"), lido},
                              {QStringLiteral("natela"), naTela}},
                             Rede);
      } catch (const EDatabaseError&) {
        // The runner logged it; the screen shows the path cleared.
      }
    }
  }
  // Copied after the logo step and outside the issuer's test, so a company that was not found
  // leaves the screen with the defaults of ConfiguracaoNFSe.
  T.NaturezaTrib = A.Config.Natureza;
  T.RegEspTrib = A.Config.Regime;
  T.TipoTrib = A.Config.Tipo;
  T.IncCultural = A.Config.Incentivo;
  T.IssRetido = A.Config.Iss;
  T.CodigoTributacaoMunicipio = A.Config.Codigo;
  T.TipoEnvio = A.Config.TipoEnvio;

  // The taker: a supplier for the suppliers' prefixes, else a customer.
  const bool fornecedor = TomadorEhFornecedor(Numero);
  {
    TZQuery q(Rede);
    // One reading serves both registers: the suppliers' query returns an empty
    // complementocomercial under the same name, so the field lookup below works for either.
    // Several parties may share a fantasia, and only the first row is used, which makes the
    // ordering added at the end decide who the taker is.
    if (AbreConsultaParametros(&q, Rede,
                               QStringLiteral("select pais,cgc,cpf,nome,fantasia,fonecomercial,cep,cidade,"
                                              "InscricaoEstadual,bairro,uf,numero,endereco,InscricaoMunicipal,email,") +
                                   // The suppliers' register keeps no address complement.
                                   (fornecedor ? QStringLiteral("'' as complementocomercial from fornec")
                                               : QStringLiteral("complementocomercial from cliente")) +
                                   // The party of the note's company, else the
                                   // first entered of that name.
                                   QStringLiteral(" where fantasia=:parte") + EmpresaPrimeiroSql(),
                               {{QStringLiteral("parte"), Parte}, {QStringLiteral("empresa"), Empresa}}) &&
        !q.Eof()) {
      A.TomadorAchado = true;
      T.ClienteCnpj = campoNFSe(q, "cgc");
      T.ClienteCpf = campoNFSe(q, "cpf");
      T.ClienteCep = campoNFSe(q, "cep");
      T.ClienteUf = campoNFSe(q, "uf");
      T.ClienteEmail = campoNFSe(q, "email");
      T.ClienteFantasia = limpoNFSe(q, "fantasia");
      T.ClienteEndereco = limpoNFSe(q, "endereco");
      T.ClienteNumero = limpoNFSe(q, "numero");
      T.ClienteComplemento = limpoNFSe(q, "complementocomercial");
      T.ClienteBairro = limpoNFSe(q, "bairro");
      T.ClienteCidade = limpoNFSe(q, "cidade");
      T.ClienteTelefone = limpoNFSe(q, "fonecomercial");
      T.ClienteInscricaoEstadual = limpoNFSe(q, "InscricaoEstadual");
      T.ClienteInscricaoMunicipal = limpoNFSe(q, "InscricaoMunicipal");
      T.ClienteRazaoSocial = limpoNFSe(q, "nome");
      T.ClienteCodigoCidade = CodigoMunicipio(Rede, T.ClienteUf, campoNFSe(q, "cidade"));
      T.ClientePais = MaiusculoSemAspas(limpoNFSe(q, "pais"));
      // Needs EmitUF from the issuer's step, so the taker cannot be read before it. For a supplier
      // DestIdDest keeps its initial value.
      if (!fornecedor) T.DestIdDest = IdDestinoNFSe(T.ClienteUf, T.EmitUF);
    }
  }

  // The items' quantity and gross weight; the last item's CNAE. A line in a
  // related unit (a box of 12) is one volume a box and weighs the stocked units
  // it holds, as the NF-e and the NFC-e weigh it.
  {
    TZQuery q(Rede);
    // The left join keeps items whose code is no longer in the stock register; e.codigo, read as
    // achado, is null for them. The order by recno is what gives "last item" a meaning for the
    // CNAE.
    if (AbreConsultaParametros(&q, Rede,
                               QStringLiteral("select i.qtde,i.qtderelacionada,e.peso,e.codigo as achado,e.codigocnae from ") +
                                   T.Tabelas.Itens +
                                   QStringLiteral(" i left join estoque e on e.empresa=i.empresa and e.codigo=i.codigo "
                                                  "where i.numero=:numero and i.empresa=:empresa") +
                                   SemItensRemovidosNFSe(QStringLiteral("i")) + QStringLiteral(" order by i.recno"),
                               {{QStringLiteral("numero"), Numero}, {QStringLiteral("empresa"), Empresa}})) {
      while (!q.Eof()) {
        const double qtde = q.FieldByName(QStringLiteral("qtde"))->AsFloat();
        const double fator = q.FieldByName(QStringLiteral("qtderelacionada"))->AsFloat();
        // A factor of zero or less means the line is in the stocked unit itself. Three boxes of 12
        // with a weight of 0.5 give 36 units: 3 is added to the quantity and 18 to the gross
        // weight.
        const double unidades = qtde * (fator > 0 ? fator : 1);
        const bool achado = !q.FieldByName(QStringLiteral("achado"))->IsNull();
        A.Quantidade += qtde;
        // An item missing from the stock register has no weight to read and counts 1 for each
        // unit, so the same three boxes would add 36.
        A.PesoBruto += achado ? unidades * q.FieldByName(QStringLiteral("peso"))->AsFloat() : unidades;
        // Overwritten on each row, so the last one decides. When that last item is not in the
        // stock register the CNAE ends empty, even if earlier items had one.
        T.EmitCodCNAE = achado ? campoNFSe(q, "codigocnae") : QString();
        q.Next();
      }
    }
  }
  try {
    // There is no where clause: the table is the workstation's own, and every row in it takes the
    // totals. Net and gross weight get the same value. The local database is used when the session
    // has one, else the network's.
    ExecutaSqlLancamento(QStringLiteral("update ") + S.TabelaMaquina(QStringLiteral("dadosnf")) +
                             QStringLiteral(" set transqtde=:qtde,transpesobruto=:peso,TransPesoLiquido=:peso"),
                         {{QStringLiteral("qtde"), A.Quantidade}, {QStringLiteral("peso"), A.PesoBruto}},
                         S.Local ? S.Local : Rede);
  } catch (const EDatabaseError&) {
    // Logged by the runner; the screen opens all the same.
  }
  T.Ordem = Ordem;

  // The header.
  TZQuery q(Rede);
  // The one step whose failure refuses the opening. By then A is already partly filled and the
  // logo and dadosnf updates have been made, so a false return does not mean that nothing
  // happened.
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select recno,serie,rps,empresa,numero,natureza,cupomfiscal,nf,emissao,"
                                             "acrescimototal,total,protocolo from ") +
                                  T.Tabelas.Cabecalho + QStringLiteral(" where numero=:numero and empresa=:empresa"),
                              {{QStringLiteral("numero"), Numero}, {QStringLiteral("empresa"), Empresa}}))
    return false;
  const MomentoServidor agora = AgoraServidor(Rede);
  // A movement without a header still opens, dated with the server's day and with number and
  // company emptied. The issuer, taker and item data gathered above stay in A, so CabecalhoAchado
  // is what tells this case apart.
  if (q.Eof()) {
    T.DataEmissao = T.DataSaida = agora.DataTexto;
    T.NumeroDocumento.clear();
    T.Empresa.clear();
    return true;
  }
  A.CabecalhoAchado = true;
  const QVariant emissao = q.FieldByName(QStringLiteral("emissao"))->Value();
  QString dataEmissao;
  // The column may arrive as a date-time or as text, and both must end as the day alone. A null or
  // an unusable date leaves dataEmissao empty, and the server's date is taken below.
  if (emissao.typeId() == QMetaType::QDateTime && emissao.toDateTime().isValid())
    dataEmissao = emissao.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
  else if (!emissao.isNull())
    dataEmissao = ParteAntesEspaco(emissao.toString().trimmed());
  T.DataEmissao = T.DataSaida = dataEmissao.isEmpty() ? agora.DataTexto : dataEmissao;
  T.AcrescimoTotal = TextoDinheiro(Currency(q.FieldByName(QStringLiteral("acrescimototal"))->AsFloat()));
  T.NumeroNF = campoNFSe(q, "nf");
  T.Cfop = campoNFSe(q, "natureza");
  // From here the number and the company are those of the row found, replacing the arguments set
  // at the start.
  T.NumeroDocumento = campoNFSe(q, "numero");
  T.Empresa = campoNFSe(q, "empresa");
  T.Recno = campoNFSe(q, "recno");
  T.Serie = campoNFSe(q, "serie");
  T.NumeroCupom = campoNFSe(q, "cupomfiscal");
  T.Protocolo = campoNFSe(q, "protocolo");
  T.NumeroRPS = campoNFSe(q, "rps");
  // A refused total does not stop the opening: the screen's data is complete and the result is
  // still true. The caller has to look at Recusa as well as at the returned value.
  if (TotalRecusadoNFSe(q.FieldByName(QStringLiteral("total"))->AsFloat()))
    A.Recusa = MensagemNFSe{QStringLiteral(", o valor total do movimento está zerado. Favor verifique!."),
                            QStringLiteral("Atenção !!!")};
  return true;
}

}  // namespace nfse
