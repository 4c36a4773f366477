/*
 * Holds the rules behind the settings screen and the sequence that saves it: page names worked out
 * from navigation texts, SQL conditions for the option trees, checks on typed values, lookup
 * definitions and the final write. The checks that return a QString share one convention: an empty
 * result accepts the value, and text is the message to show the user. Network tables go through
 * rede(), the workstation's own through local() or ExecutaSqlLocal. GravaConfiguracao ties the
 * parts together: it saves one dataset after another and stops at the first refusal, so rows saved
 * before that point stay saved. Columns derived at that moment start from a fresh read of the row,
 * because several workstations edit the same tables.
 */
#include "app/ConfiguracaoGlobalRegras.h"

#include <QFileInfo>
#include <QHash>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "db/ConflitoAlteracao.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoCampo.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvGravaArquivo.h"
#include "platform/KvItemLista.h"

// GravaConfiguracao sets this as soon as the master password check has passed, before the first
// row is written. It therefore stays true when a later row is refused, which is right for a
// reload, since earlier rows may already have changed.
bool ConfiguracaoAlterada = false;

namespace kv::config {

namespace {
using kvrede::rede;
// EscolheConexao is asked again at each call, so do not keep the pointer in a static: the choice
// between the local and the network connection may differ from one call to the next.
TZConnection* local() { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

// Builds the inside of an SQL "in (...)": each text goes through EntreAspas and the results are
// joined with commas. An empty list gives an empty text, which is not valid between those
// parentheses, so callers pass at least one entry.
QString Lista(const QStringList& l) {
  QStringList q;
  for (const QString& s : l) q << EntreAspas(s);
  return q.join(u',');
}
}  // namespace

// These texts are keys as well as captions. PaginaDoNo turns them into page names and
// NoDesabilitado compares them exactly, so rewording an entry also changes the page that is looked
// for.
const QStringList& NosNavegacao() {
  static const QStringList nos = {
      QStringLiteral("Angola"),
      QStringLiteral("Geral Rede"),
      QStringLiteral("Micro Local"),
      QStringLiteral("Cobrança"),
      QStringLiteral("Clínica"),
      QStringLiteral("Frente de Caixa"),
      QStringLiteral("Pelimar"),
      QStringLiteral("Oficina"),
      QStringLiteral("Ótica"),
      QStringLiteral("Sardeno"),
      QStringLiteral("Pet clínica"),
      QStringLiteral("Produção"),
      QStringLiteral("Sindicato"),
      QStringLiteral("Brisvel"),
      QStringLiteral("Backup Programado"),
      QStringLiteral("Balança"),
      QStringLiteral("Boleto bancário"),
      QStringLiteral("Botões de Atalho"),
      QStringLiteral("Cartão Fidelidade"),
      QStringLiteral("Cliente"),
      QStringLiteral("Compromisso de depósito"),
      QStringLiteral("Configuração de Formulário"),
      QStringLiteral("Contrato"),
      QStringLiteral("Contagem de estoque"),
      QStringLiteral("Email"),
      QStringLiteral("Estoque"),
      QStringLiteral("Financeiro"),
      QStringLiteral("FTP Antena"),
      QStringLiteral("Grade"),
      QStringLiteral("Importar TXT"),
      QStringLiteral("Imposto"),
      QStringLiteral("Impressão Extra"),
      QStringLiteral("Orvanta"),
      QStringLiteral("Leitor Serial"),
      QStringLiteral("Logomarca"),
      QStringLiteral("Movimentação de Estoque"),
      QStringLiteral("Nota Fiscal"),
      QStringLiteral("Nota Fiscal eletrônica e Consumidor"),
      QStringLiteral("Nota Fiscal Eletrônica de Serviço"),
      QStringLiteral("Nota Simples"),
      QStringLiteral("Numeração do Contador"),
      QStringLiteral("Orçamento"),
      QStringLiteral("Ordem de Serviço"),
      QStringLiteral("Pagamento"),
      QStringLiteral("Pedido de Cliente"),
      QStringLiteral("Planejamento orçamentário"),
      QStringLiteral("Ponto Eletrônico"),
      QStringLiteral("Pré Pedido"),
      QStringLiteral("Calimo"),
      QStringLiteral("Relatórios"),
      QStringLiteral("Reserva"),
      QStringLiteral("Revenda"),
      QStringLiteral("Sped, Sintegra e DMS"),
      QStringLiteral("Sped Fiscal dados contador"),
      QStringLiteral("TEF"),
      QStringLiteral("Tele Marketing"),
      QStringLiteral("Timbrado"),
      QStringLiteral("Transferência entre empresas"),
      QStringLiteral("Vendas"),
      QStringLiteral("Vendedor móvel"),
  };
  return nos;
}

// Derives the page name from the node's text: accents go, then spaces and commas, and "Pg" is put
// in front, while upper and lower case stay as typed. "Nota Fiscal Eletrônica de Serviço" gives
// "PgNotaFiscalEletronicadeServico", the name GravaConfiguracao uses to send the user to that
// page, and "Sped, Sintegra e DMS" gives "PgSpedSintegraeDMS".
QString PaginaDoNo(const QString& No) {
  QString t = RemoveAcentos(RemoveAcentos(No));
  t.remove(u' ').remove(u',');
  return QStringLiteral("Pg") + t;
}

bool NoDesabilitado(const QString& No) {
  // "Contagem de estoque" names no page and "Configuração de Formulário" has no
  // settings of its own.
  static const QStringList nos = {QStringLiteral("Contagem de estoque"),
                                  QStringLiteral("Configuração de Formulário")};
  // The comparison is exact, accents and case included, so an entry here has to be spelt as it is
  // in NosNavegacao.
  return nos.contains(No);
}

// One navigation node may stand for several pages. "PgGeralRede" matches in either case and brings
// two more pages that no node text produces by itself; another name comes back alone and
// unchanged. The second page, pgVariaveisGlobais, is where GravaConfiguracao points when it
// refuses the master password.
QStringList PaginasJuntas(const QString& Pagina) {
  if (Pagina.compare(QLatin1String("PgGeralRede"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("PgGeralRede"), QStringLiteral("pgVariaveisGlobais"), QStringLiteral("PgVidadocliente")};
  return {Pagina};
}

// The names are written as one text and split once, on the first call. The split trims nothing, so
// no blank may stand beside a comma, and each piece of the literal but the last has to end in one,
// or two column names would fuse. The columns GravaConfiguracao reads by name from the Maq dataset
// are here, recno among them: Escreve needs it to find the row.
const QStringList& ColunasConfigMaq() {
  static const QStringList c = [] {
    QStringList l = QStringLiteral(
                        "revendahomepage,etqcoluna,etqaltura,etqcomprimento,tipotef,viatef,balanca,balancabaudrate,"
                        "balancastopbits,balcaocliente,expedicaopapel,tituloexpedicao,obsorcamento,tipoprecoaplicar,"
                        "formapagamentoassinatura,tempoentreitem,ultimobackup,execbotao1,execbotao2,execbotao3,"
                        "execbotao4,execbotao5,hintbotao1,hintbotao2,hintbotao3,hintbotao4,hintbotao5,usuarioprovedor,"
                        "senhaprovedor,enderecoftp,usuarioftp,matrizftp,revendanome,revendafone,revendacontato,"
                        "tempoesperaimpressora,etqdistalt,etqtopo,etqmargem,etqalturapapel,etqlargurapapel,"
                        "backupprogramado,pagamentoprincipal,pagamentosecundario,caixaforma2,caixaforma3,caixaforma4,"
                        "portafiscal,fiscal01,fiscal02,fiscal03,metodoaproximacao,temporeplicacao,balancadatabits,"
                        "balancaparity,portabalanca,codigofilizola,codigotoledo,leitorserial,leitorbaudrate,"
                        "leitorstopbits,leitordatabits,leitorparity,leitorporta,numerocaixa,caixapapel,titulobalcao,"
                        "caixacliente,caixavendedor,balcaopapel,balcaovendedor,formapagamentocomprovante,"
                        "formapagamentodias,formapagamentosenha,ordemimpressao,ordemprodutos,"
                        "formapagamentopessoafisica,pagamentoexcessao,titulocaixa,microterminal,microterminaltimeout,"
                        "refreshmesa,precontapapel,motoboypadrao,beepprodutopesavelduracao,Expedicaovias,"
                        "impressorapadraolocal,mesapadrao,gourmetsetor,gourmetviasdelivery,empresalocal,"
                        "pagamentoforma,caixaviasvenda,codigopesagemautomatico,formapagamentotroca,pontobiometrico,"
                        "gourmetperfil,formapagamentovaletroco,numeroterminal,gourmetbalcaopapel,gourmetmesafixa,"
                        "numerofabricacao,numero_usuario,concentradorporta,concentradormodelo,contasangria,"
                        "gourmetfastfoodpapel,calimologin,filialftp,calimosenha,caminhoxmlcliente,caminhoxmlvenda,"
                        "Expedicaofiscalvias,impressorapadraopreconta,duracaotelainatividade,microterminalqtde,"
                        "codigosangria,codigosuprimento,recno,ipsitef,senhaftp,gourmetsubgrupotela,"
                        "tamanhocelulaagenda,codigoloja,perliberacaolimitecredito,etqdistlat,revendaemail,"
                        "tempoentrega,tipocaixa,impressorapadraoprecontarede,linhastef,redescartoestef,"
                        "gourmetviasbalcao,Deliverymodelo,impressoranotaconsumidor,beepprodutopesavelfrequencia,"
                        "beepprodutonaopesavelfrequencia,beepprodutonaopesavelduracao,forcarimpressao,"
                        "modelodocfiscalcx,portaimpressoramp4000,Deliverytipopreco,enviarcaixapapel,"
                        "BrisvelImagemBalcao,VidaImpressoraBoleto,VidaImpressoraContrato,VidaImpressoraFatura,"
                        "VidaImpressoraCarne,VidaImpressoraComprovante,CaixaPapelOrdemServico,descricaoobjpagtocaixa,"
                        "impressorapadraobalcaogourmet,impressorapadraofastfood,impressorapadraodelivery,"
                        "msgdelivery01,msgdelivery02,msgdelivery03,msgfast01,msgfast02,msgfast03,msgbalcao01,"
                        "msgbalcao02,msgbalcao03,msgpreconta01,msgpreconta02,msgpreconta03,deliverypapel")
                        .split(u',');
    return l;
  }();
  return c;
}

// Settings tables that hold a single row. That is why GravaContador can update "contador" with no
// where clause: the empty condition it passes on means the table's one row.
const QStringList& TabelasLinhaUnica() {
  static const QStringList t = {QStringLiteral("configgeral"),   QStringLiteral("configveltrane"),
                                QStringLiteral("configgourmet"), QStringLiteral("configproducao"),
                                QStringLiteral("configcalimo"),  QStringLiteral("configsardeno"),
                                QStringLiteral("configoficina"), QStringLiteral("contador")};
  return t;
}

// Opens the first row of the table and deletes the others, keeping the table at one row. Colunas
// must include recno, because that value tells the delete which row to spare. A query that fails
// or an empty table returns false before the delete is reached, so true means that a row was read
// and is open in Consulta.
bool AbreLinhaUnica(TZQuery* Consulta, TZConnection* Conexao, const QString& Tabela, const QString& Colunas) {
  if (!AbreConsulta(
          Consulta, Conexao,
          QStringLiteral("select ") + Colunas + QStringLiteral(" from ") + Tabela + QStringLiteral(" limit 0,1")))
    return false;
  if (Consulta->IsEmpty()) return false;
  const QString recno = Consulta->FieldByName(QStringLiteral("recno"))->AsString();
  const QString apaga = QStringLiteral("delete from ") + Tabela + QStringLiteral(" where recno<>") + EntreAspas(recno);
  // The network connection is recognised by comparing pointers; a delete for another connection
  // goes through ExecutaSqlLocal, the route this code uses for the workstation's tables.
  if (Conexao == rede()) ExecutaSql(apaga, Conexao);
  else ExecutaSqlLocal(apaga);
  return true;
}

// Sorting by the four levels brings the rows of one branch together, so a reader can build the
// tree in a single pass. id_cfblob is the number AlternaOpcao later takes to switch the option.
// Condicao is inserted as it stands and has to be complete SQL, as CondicaoArvore returns it.
QString SqlArvore(const QString& Tabela, const QString& Condicao) {
  return QStringLiteral("select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status from ") +
         Tabela + QStringLiteral(" where ") + Condicao +
         QStringLiteral(" order by principal,secundario,terciario,quaternario ");
}

// Chooses which options a tree shows. The two "Dir" trees take what is left over, the Vm and Gm
// trees select by the marks in the mobile column, and the others match one value of principal. A
// tree that shows one group needs its entry in the hash, since the last line looks its group up
// there.
QString CondicaoArvore(const QString& Arvore) {
  static const QHash<QString, QString> principal = {
      {QStringLiteral("TreeEstoque"), QStringLiteral("Estoque")},
      {QStringLiteral("TreeMovimento"), QStringLiteral("Movimentação de Estoque")},
      {QStringLiteral("TreeClinica"), QStringLiteral("Clinica")},
      {QStringLiteral("TreeOficina"), QStringLiteral("Oficina")},
      {QStringLiteral("TreePet"), QStringLiteral("Pet Clinica")},
      {QStringLiteral("TreeProducao"), QStringLiteral("Produção")},
      {QStringLiteral("TreeOrvanta"), QStringLiteral("Orvanta")},
      {QStringLiteral("TreeSindicato"), QStringLiteral("Sindicato")},
      {QStringLiteral("TreeCobranca"), QStringLiteral("Cobrança")},
      {QStringLiteral("TreeOtica"), QStringLiteral("Virir")},
      {QStringLiteral("TreeEmail"), QStringLiteral("email")},
      {QStringLiteral("TreeFinanceiroRede"), QStringLiteral("Financeiro")},
      {QStringLiteral("TreeCaixaRede"), QStringLiteral("Frente de caixa")},
      {QStringLiteral("TreeBrisvelRede"), QStringLiteral("brisvel")},
      {QStringLiteral("TreeFinanceiroLocal"), QStringLiteral("financeiro")},
      {QStringLiteral("TreeCaixaLocal"), QStringLiteral("Frente de caixa")},
      {QStringLiteral("TreeBrisvelLocal"), QStringLiteral("Brisvel")},
  };
  // This tree shows the groups that are not listed, so a group given a tree of its own has to be
  // added here too, or its options appear in both places.
  if (Arvore == u"TreeDirRede")
    return QStringLiteral("principal not in (") +
           Lista({QStringLiteral("Estoque"), QStringLiteral("Financeiro"), QStringLiteral("Frente de caixa"),
                  QStringLiteral("Movimentação de Estoque"), QStringLiteral("Clinica"), QStringLiteral("Oficina"),
                  QStringLiteral("Pet Clinica"), QStringLiteral("Produção"), QStringLiteral("Orvanta"),
                  QStringLiteral("Durudud"), QStringLiteral("Brisvel"), QStringLiteral("Tovanel"),
                  QStringLiteral("Peldrin"), QStringLiteral("Tablet"), QStringLiteral("Sindicato"),
                  QStringLiteral("Cobrança"), QStringLiteral("Email"), QStringLiteral("Virir")}) +
           u')';
  // The coalesce matters: in SQL a null compared with <> gives null, so without it the options
  // that have no second level would drop out of this tree.
  if (Arvore == u"TreeDirLocal")
    return QStringLiteral("principal not in (") +
           Lista({QStringLiteral("financeiro"), QStringLiteral("frente de caixa"), QStringLiteral("brisvel"),
                  QStringLiteral("gourmet")}) +
           QStringLiteral(") and coalesce(secundario,'')<>") + EntreAspas(QStringLiteral("cupom fiscal"));
  // The mark may stand anywhere in the column and principal is not looked at. An option can
  // therefore appear in its group's tree and here as well, and one carrying both marks appears in
  // both mobile trees.
  if (Arvore == u"TreeVm") return QStringLiteral("mobile like ") + EntreAspas(QStringLiteral("%VM%"));
  if (Arvore == u"TreeGm") return QStringLiteral("mobile like ") + EntreAspas(QStringLiteral("%GM%"));
  return QStringLiteral("principal=") + EntreAspas(principal.value(Arvore));
}

// Reads the option number out of a node text that begins with it in brackets. For "[12] Nome" the
// closing bracket is at position 3, so two characters are taken from position 1, giving "12". A
// text without "[" and one that starts with "[]" both give an empty result. The opening bracket
// has to be the first character, since the cut starts at position 1 wherever the bracket is.
QString NumeroOpcao(const QString& TextoNo) {
  if (!TextoNo.contains(u'[')) return QString();
  const int fim = TextoNo.indexOf(u']');
  return fim > 1 ? TextoNo.mid(1, fim - 1) : QString();
}

// Figures go in pairs: 1 off and 2 on, 3 off and 4 on for a marked node. A switch stays inside its
// pair, so 1 becomes 2 and 4 becomes 3, and the mark survives a double click. A figure outside 1
// to 4 becomes 1.
int FiguraAlternada(int Figura) {
  const bool marcada = Figura == 3 || Figura == 4;
  const bool liga = Figura == 1 || Figura == 3;
  return liga ? (marcada ? 4 : 2) : (marcada ? 3 : 1);
}

// Switches an option from the figure its node shows and returns the status stored, for the caller
// to redraw the node. Figure 3 becomes 4, an even figure, so "T" is written; figure 2 becomes 1,
// so "F". On the network an empty result means that the update failed and the node should stay as
// it was.
QString AlternaOpcao(const QString& Numero, int Figura, bool Rede) {
  const int nova = FiguraAlternada(Figura);
  const QString status = nova == 2 || nova == 4 ? QStringLiteral("T") : QStringLiteral("F");
  if (Rede) {
    if (!ExecutaSql(QStringLiteral("update cfblob set status=") + EntreAspas(status) +
                        QStringLiteral(" where id_cfblob=") + EntreAspas(Numero),
                    rede()))
      return QString();
    // The internet test is asked before every connection: switched now, not at the next start.
    TZQuery q(rede());
    // The caller knows the option only by number, so its name is read back here. This comes after
    // the successful update, which keeps the flag in memory in step with the table.
    if (AbreConsultaParametros(&q, rede(), QStringLiteral("select nome from cfblob where id_cfblob=:numero"),
                               {{QStringLiteral("numero"), Numero}}) &&
        !q.IsEmpty() && q.Fields(0)->AsString().trimmed().compare(QLatin1String("testeinternetligada"),
                                                                  Qt::CaseInsensitive) == 0)
      TesteInternetLigado = status == u"T";
  } else
    ExecutaSqlLocal(QStringLiteral("update ") + TabelaOpcoesMaquina + QStringLiteral(" set status=") +
                    EntreAspas(status) + QStringLiteral(" where id_cfblob=") + EntreAspas(Numero));
  return status;
}

QString TextoBusca(int Encontrados, const QString& Busca) {
  if (Encontrados > 0)
    return ApelidoLogado + QStringLiteral(", foram encontrados [") + QString::number(Encontrados) +
           QStringLiteral("] eventos com [") + Busca + QStringLiteral("] e todos foram marcados de vermelho !!!");
  return ApelidoLogado + QStringLiteral(", não foi encontrado nenhum texto com [") + Busca + QStringLiteral("] !!!");
}

// Accepts zero or a value from 60 up to 2147483647, the largest signed 32-bit number. Thus "0" and
// "60" pass, while "59", a negative number and unreadable text get the message. Segundos may be
// null and is written only on acceptance, so the caller's previous value survives a refusal.
QString ConfereInatividade(const QString& Texto, qint64* Segundos) {
  // Read the shop's way: "1.200" is twenty minutes.
  const std::optional<qint64> n = InteiroDoTexto(Texto);
  if (n && (*n == 0 || (*n >= 60 && *n <= 2147483647))) {
    if (Segundos) *Segundos = *n;
    return QString();
  }
  return ApelidoLogado + QStringLiteral(", O Valor mínimo é 60 segundos !!!");
}

// Looks at each character by itself, so "135" passes as a combination of price types and "16" is
// refused because of the 6. Empty text passes too, since there is no character to refuse.
QString ConfereTipoPreco(const QString& Texto) {
  for (QChar c : Texto)
    if (!QStringLiteral("12345").contains(c))
      return ApelidoLogado + QStringLiteral(", só pode ser preenchido com os número 1 ou 2 ou 3 ou 4 ou 5 !!!");
  return QString();
}

// Keeps the time only when its first two characters read as a number other than zero. "08:30"
// reads as 8 and comes back whole; an edit left blank has no number there and gives an empty text.
QString HorarioBackup(const QString& Texto) {
  return InteiroDoTexto(Texto.left(2)).value_or(0) != 0 ? Texto : QString();
}

// Decides by the column's name, in either case. "per_" counts wherever it stands in the name,
// while "juros" and "desconto" have to be the whole name, so a longer name that merely contains
// one of them does not match.
bool ColunaDecimalComVirgula(const QString& Coluna) {
  const QString c = Coluna.toLower();
  return c.contains(QLatin1String("per_")) || c == u"juros" || c == u"desconto";
}

// Writes counters only if the numbers the user was looking at are still the stored ones. An empty
// result means that they were written or that there was nothing to write; otherwise it is the
// refusal, and Gravado is there to receive the stored value. Onde and Chave identify the row, and
// an empty Onde addresses a table of one row.
QString GravaContadoresConferidos(const QString& Usuario, const QString& Tabela, const QString& Onde,
                                  const ParametrosSql& Chave, const ColunasAlteradas& Contadores, QVariant* Gravado) {
  if (Contadores.isEmpty()) return QString();
  const QString linha = Onde.isEmpty() ? QString() : QStringLiteral(" where ") + Onde;
  QString recusa;
  ExecutaLancamento(
      [&] {
        // The check runs in the same function passed to ExecutaLancamento as the update below.
        // Taken apart, another workstation could draw a number between the two, and the update
        // would set the counter back over it.
        recusa = ContadorMovidoNoLancamento(rede(), Usuario, Tabela, Onde, Chave, Contadores, Gravado);
        // The lambda returns nothing, so the refusal leaves through the captured variable and the
        // update is skipped.
        if (!recusa.isEmpty()) return;
        // The parameters begin as a copy of the key because the where clause and the set list
        // belong to one statement; AtribuicoesDasColunas works on this copy and the caller's key
        // stays as it was.
        ParametrosSql valores = Chave;
        const QStringList sets = AtribuicoesDasColunas(Contadores, valores);
        ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + sets.join(u',') + linha,
                             valores, rede());
      },
      rede());
  return recusa;
}

// Saves one counter typed on the screen. False covers two cases: empty text, where nothing is
// written and Recusa stays untouched, and a real refusal, where Recusa has the message. On success
// Valor receives the number typed. If 100 was shown and the stored counter has since gone to 101,
// typing 150 is refused and Valor can return 101, so the edit shows the current number.
bool GravaContador(const QString& Coluna, const QString& Texto, const QVariant& Mostrado, QString* Recusa,
                   qint64* Valor) {
  if (Texto.isEmpty()) return false;
  const NumeroDigitado n = LeNumeroDigitado(Texto, {0, 2147483647.0, false});
  if (!n.Valido) {
    if (Recusa) *Recusa = TextoNumeroRecusado(ApelidoLogado, PrimeiraMaiuscula(Coluna), n);
    return false;
  }
  // The typed number arrives as a double, which holds every whole number up to 2147483647 exactly,
  // so the conversion does not change it.
  const qint64 digitado = qint64(n.Valor);
  QVariant gravado;
  const QString recusa =
      GravaContadoresConferidos(ApelidoLogado, QStringLiteral("contador"), QString(), {}, {{Coluna, Mostrado, digitado}},
                                &gravado);
  if (!recusa.isEmpty()) {
    if (Recusa) *Recusa = recusa;
    // The stored value may be missing or null; Valor is then left alone, so the caller does not
    // take a false zero for the counter.
    if (Valor && gravado.isValid() && !gravado.isNull()) *Valor = gravado.toLongLong();
    return false;
  }
  if (Valor) *Valor = digitado;
  return true;
}

// The name has to match exactly, in capitals and with its accent. A country not listed here has no
// symbol and gives an empty text.
QString SimboloDoPais(const QString& Pais) {
  if (Pais == u"BRASIL") return QStringLiteral("R$");
  if (Pais == u"ANGOLA") return QStringLiteral("Kz");
  if (Pais == u"JAPÃO") return QStringLiteral("¥");
  return QString();
}

// Builds the price name again when it carries the old currency. With "R$ Venda", "R$", "Kz" and "
// Venda" the result is "Kz Venda". The whole name is replaced, not just the symbol, while a name
// without the old symbol is taken as the user's own and kept. The test for an empty old symbol is
// needed because QString::contains finds an empty text in every string.
QString NomePrecoNoPais(const QString& Nome, const QString& SimboloAntigo, const QString& SimboloNovo,
                        const QString& TextoFixo) {
  if (SimboloAntigo.isEmpty() || !Nome.contains(SimboloAntigo)) return Nome;
  return SimboloNovo + TextoFixo;
}

// Column and fixed text of each price name. The text starts with a blank because NomePrecoNoPais
// puts it straight after the symbol. GravaConfiguracao reads the stored values in this order and
// matches them by position.
const QList<QPair<QString, QString>>& NomesPreco() {
  static const QList<QPair<QString, QString>> n = {
      {QStringLiteral("nomeprecovenda"), QStringLiteral(" Venda")},
      {QStringLiteral("nomeprecorevenda"), QStringLiteral(" Revenda")},
      {QStringLiteral("nomeprecopromocao"), QStringLiteral(" Promoção")},
      {QStringLiteral("nomeprecopromocaorevenda"), QStringLiteral(" Promoção Revenda")}};
  return n;
}

const QList<QPair<QString, QString>>& TitulosPadrao() {
  static const QList<QPair<QString, QString>> t = {
      {QStringLiteral("titulovenda"), QStringLiteral("Nota de Venda")},
      {QStringLiteral("titulocompra"), QStringLiteral("Nota de Compra")},
      {QStringLiteral("tituloorcamento"), QStringLiteral("Orçamento")},
      {QStringLiteral("tituloentinterna"), QStringLiteral("Entrada Interna")},
      {QStringLiteral("titulosaiinterna"), QStringLiteral("Saída Interna")},
      {QStringLiteral("titulopedido"), QStringLiteral("Pedido de Cliente")},
      {QStringLiteral("titulodevcliente"), QStringLiteral("Devolução do Cliente")},
      {QStringLiteral("titulodevfornecedor"), QStringLiteral("Devolução pro Fornecedor")}};
  return t;
}

// Checks the product chosen as the service on the service invoice, in this order: it exists in
// stock, has a service code, is of type "Serviço" and has an ISS rate above zero. The first
// failure gives the message, so a product with several gaps reports them one save at a time.
QString ConfereServicoNfse(const QString& Codigo) {
  const QList<QStringList> l =
      kvschema::Linhas(rede(), QStringLiteral("select recno,coalesce(tipoproduto,''),coalesce(iss,0),"
                                              "coalesce(codigoservico,'') from estoque where codigo=") +
                                   EntreAspas(Codigo) + QStringLiteral(" limit 0,1"));
  if (l.isEmpty())
    return ApelidoLogado + QStringLiteral(", [") + Codigo +
           QStringLiteral("] código de serviço não encontrado no cadastro de estoque !!!");
  // Positions follow the select: 1 is the product type, 2 the ISS rate and 3 the service code. The
  // coalesce in the query turns nulls into an empty text or zero, so a column never filled in is
  // refused like a blank one.
  const QStringList& p = l.first();
  if (p.value(3).trimmed().isEmpty())
    return ApelidoLogado + QStringLiteral(", o cód Serviço de [") + Codigo + QStringLiteral("] está como [") +
           p.value(3) + QStringLiteral("] mas deve ser preenchido no cadastro de estoque resolva isso !!!");
  if (p.value(1) != u"Serviço")
    return ApelidoLogado + QStringLiteral(", o tipo de [") + Codigo + QStringLiteral("] está como [") + p.value(1) +
           QStringLiteral("] mas deve ser do tipo [Serviço] corrija isso !!!");
  if (DecimalDoTexto(p.value(2)).value_or(0) <= 0)  // the column's text, as the program writes numbers
    return ApelidoLogado + QStringLiteral(", o valor so Iss de [") + Codigo + QStringLiteral("] está como [") +
           p.value(2) + QStringLiteral("]  corrija isso !!!");
  return QString();
}

QString ConfereVendedorCaixa(const QString& Vendedor, const QString& Empresa) {
  // The seller of the workstation's company, as the till takes it, else the
  // first entered of that name: another shop's seller of the name, entered
  // first as a manager, refused the till's own.
  const QList<QStringList> l = kvschema::Linhas(
      rede(), QStringLiteral("select recno,coalesce(tipo,'') from vendedor where nome=") + EntreAspas(Vendedor) +
                  EmpresaPrimeiroSql(QStringLiteral("empresa"), EntreAspas(Empresa)));
  if (l.isEmpty())
    return ApelidoLogado + QStringLiteral(", [") + Vendedor + QStringLiteral("] não existe na tabela de vendedor !!!");
  // The role is compared in capitals, so "Vendedor" passes as well. A null role was read as empty
  // text and is refused here.
  if (l.first().value(1).toUpper() != u"VENDEDOR")
    return ApelidoLogado + QStringLiteral(", [") + Vendedor +
           QStringLiteral("] a função na empresa no cadastro de vendedor deve ser [VENDEDOR] !!!");
  return QString();
}

// Table numbers are kept with three digits: "7" becomes "007". Zero, blank or unreadable text
// gives an empty result, meaning no default table.
QString MesaPadrao(const QString& Texto) {
  const qint64 n = InteiroDoTexto(Texto).value_or(0);
  return n == 0 ? QString() : CompletaZeros(n, 3);
}

QString LinhaArquivoFilizola(const QString& PortaBalanca) {
  return QStringLiteral("05") + PortaBalanca + QStringLiteral("096000000.000.000.0000000");
}

// Lists the serial port choices for a scale. The entries are the texts that PadraoDaBalanca names
// as defaults, so a change of wording or of condition has to be made in both functions. A model
// outside the two families gets the lists as ListasBalanca creates them.
ListasBalanca ListasDaBalanca(const QString& Modelo, const QString& BalancaCarregada) {
  ListasBalanca l;
  if (Modelo == u"Filizola BP15" || BalancaCarregada == u"Filizola MF-C 30") {
    l.Velocidades = {QStringLiteral("0 - cbr1200"),  QStringLiteral("1 - cbr2400"),  QStringLiteral("2 - cbr4800"),
                     QStringLiteral("3 - cbr9600"),  QStringLiteral("4 - cbr14400"), QStringLiteral("5 - cbr19200"),
                     QStringLiteral("6 - cbr38400"), QStringLiteral("7 - cbr56000"), QStringLiteral("8 - cbr57600")};
    l.BitsDados = {QStringLiteral("0 - da4"), QStringLiteral("1 - da5"), QStringLiteral("2 - da6"),
                   QStringLiteral("3 - da7"), QStringLiteral("4 - da8")};
    l.BitsParada = {QStringLiteral("0 - sb10"), QStringLiteral("1 - sb15"), QStringLiteral("2 - sb20")};
    l.Paridades = {QStringLiteral("0 - paNone"), QStringLiteral("1 - paOdd"), QStringLiteral("2 - paEven"),
                   QStringLiteral("3 - paMark"), QStringLiteral("4 - paSpace")};
  } else if (Modelo.contains(QLatin1String("Toledo"))) {
    l.Velocidades = {QStringLiteral("0 - 2400"), QStringLiteral("1 - 4800"), QStringLiteral("2 - 9600")};
    l.BitsDados = {QStringLiteral("0 - 7"), QStringLiteral("1 - 8")};
    // The Toledo choices have no stop bits: the list is hidden here, and PadraoDaBalanca
    // accordingly gives an empty text in that place.
    l.MostraBitsParada = false;
    l.Paridades = {QStringLiteral("0 - Nula"), QStringLiteral("1 - Impar"), QStringLiteral("2 - Par"),
                   QStringLiteral("3 - Espaço")};
  }
  return l;
}

// Gives the usual port settings of a scale, such as "3 - cbr9600" with "4 - da8", each of them an
// entry of the list ListasDaBalanca returns for the same arguments. A model with no known settings
// returns the structure untouched.
PadraoBalanca PadraoDaBalanca(const QString& Modelo, const QString& BalancaCarregada) {
  PadraoBalanca p;
  if (Modelo == u"Filizola BP15" || BalancaCarregada == u"Filizola MF-C 30") {
    p = {QStringLiteral("3 - cbr9600"), QStringLiteral("0 - sb10"), QStringLiteral("4 - da8"),
         QStringLiteral("0 - paNone"), true};
  } else if (Modelo.contains(QLatin1String("Toledo"))) {
    p = {QStringLiteral("0 - 2400"), QString(), QStringLiteral("1 - 8"), QStringLiteral("0 - Nula"), true};
  }
  return p;
}

// Splits a control's check description by its delimiters: (table), [column], {condition} and
// /expression to read/. From "(conta)[ClienteConta]" come the table and the column, and the other
// two stay empty.
Conferencia LeConferencia(const QString& Descricao) {
  const auto entre = [&](QChar a, QChar b) {
    const int i = Descricao.indexOf(a);
    // The search for the closing mark starts after the opening one, which is what lets "/" serve
    // as both. It also means that the first two slashes of the whole description are taken, so the
    // other parts must not contain any.
    const int j = Descricao.indexOf(b, i + 1);
    return i < 0 || j < 0 ? QString() : Descricao.mid(i + 1, j - i - 1);
  };
  Conferencia c;
  c.Tabela = entre(u'(', u')');
  c.Coluna = entre(u'[', u']');
  c.Condicao = entre(u'{', u'}');
  c.Leitura = entre(u'/', u'/');
  return c;
}

// Asks the network database whether the typed value exists in the table that the description
// names. With "(conta)[ClienteConta]" and the value Caixa, it looks in conta for a row whose
// ClienteConta is Caixa. Blank text is accepted without a query, so clearing an edit is possible.
QString ConfereRegistro(const QString& Descricao, const QString& Valor) {
  const QString valor = Valor.trimmed();
  if (valor.isEmpty()) return QString();
  const Conferencia c = LeConferencia(Descricao);
  const QString condicao = c.Condicao.trimmed();
  // A condition in the description has to bring its own "where", because the column test is added
  // to it with "and"; without a condition, "where" is supplied here. The column itself is read
  // when no other expression is given.
  const QString sql = QStringLiteral("select ") + (c.Leitura.isEmpty() ? c.Coluna : c.Leitura) +
                      QStringLiteral(" from ") + c.Tabela + u' ' +
                      (condicao.isEmpty() ? QStringLiteral("where ") : condicao + QStringLiteral(" and ")) + c.Coluna +
                      u'=' + EntreAspas(valor) + QStringLiteral(" limit 0,1");
  if (!kvschema::Linhas(rede(), sql).isEmpty()) return QString();
  return ApelidoLogado + QStringLiteral(", Conteúdo Inexistente [") + valor + QStringLiteral("] !!!");
}

// Goes from an edit back to its lookup, the reverse of Pesquisas, which is keyed by button.
// Lookups with no TabelaEdicao are passed over, so an empty Pesquisa means that no registration
// can be offered for that edit.
Pesquisa PesquisaDoControle(const QString& Controle) {
  for (const Pesquisa& p : Pesquisas())
    if (p.Controle == Controle && !p.TabelaEdicao.isEmpty()) return p;
  return {};
}

QString PerguntaCadastraRegistro(const QString& Recusa, const QString& Valor, const QString& Cadastro) {
  return Recusa + QStringLiteral("\r\n[") + Valor.trimmed() + QStringLiteral("] não está cadastrado em ") + Cadastro +
         QStringLiteral(", deseja cadastrá-lo agora ?");
}

// The key is the lookup button; the value names the edit to fill, the table and database to read,
// the columns to show, the title and the filter. The table is built on the first call, and the
// small functions below each fill the members for one kind of register.
const QHash<QString, Pesquisa>& Pesquisas() {
  static const QHash<QString, Pesquisa> p = [] {
    const QString rede = QStringLiteral("rede");
    const QString ativo = QStringLiteral(" and ativo<>'N'");
    // Cost centres and account plans are read alike: rows of the wanted type or of type A. The
    // parentheses round the "or" are needed because "and" binds tighter in SQL; without them the
    // filter on ativo would apply to type A alone.
    const auto custo = [&](const QString& Controle, const QString& Tabela, const QString& Tipo, const QString& Titulo) {
      return Pesquisa{Controle,
                      Tabela,
                      rede,
                      QStringLiteral("descricao"),
                      QStringLiteral("tipox"),
                      QString(),
                      Titulo,
                      QStringLiteral(" where (tipox='") + Tipo + QStringLiteral("' or tipox='A')") + ativo,
                      QString(),
                      QString()};
    };
    // Staff who have left are kept out of the list. The date of leaving may be stored as empty
    // text or as null, so both are tested.
    const auto vendedor = [&](const QString& Controle) {
      return Pesquisa{Controle,
                      QStringLiteral("vendedor"),
                      rede,
                      QStringLiteral("Nome"),
                      QStringLiteral("Empresa"),
                      QStringLiteral("Tipo"),
                      QStringLiteral("Relação de Funcionários"),
                      QStringLiteral(" where Demissao='' or Demissao is null"),
                      QString(),
                      QString()};
    };
    // This and the Captura26 entry are the ones that fill the last two members, the registration
    // data; the other lookups leave them empty.
    const auto cliente = [&](const QString& Controle) {
      return Pesquisa{Controle,
                      QStringLiteral("cliente"),
                      rede,
                      QStringLiteral("fantasia"),
                      QStringLiteral("nome"),
                      QString(),
                      QStringLiteral("Clientes"),
                      QString(),
                      QStringLiteral("cliente"),
                      QStringLiteral("aeivercliente")};
    };
    const auto conta = [&](const QString& Controle) {
      return Pesquisa{Controle,
                      QStringLiteral("conta"),
                      rede,
                      QStringLiteral("ClienteConta"),
                      QString(),
                      QString(),
                      QStringLiteral("Conta corrente"),
                      QString(),
                      QString(),
                      QString()};
    };
    // The database is a parameter because payment methods are read from two places: Captura9 and
    // Captura10 use the workstation's own table, the other buttons the network's.
    const auto forma = [&](const QString& Controle, const QString& Banco, const QString& Titulo) {
      return Pesquisa{Controle,  QStringLiteral("formapag"),
                      Banco,     QStringLiteral("descricao"),
                      QString(), QString(),
                      Titulo,    QString(),
                      QString(), QString()};
    };
    const QString principal = QStringLiteral("ccustop"), secundario = QStringLiteral("ccustos");
    const QString resultado = QStringLiteral("Centro de Resultado"), plano = QStringLiteral("Plano de Contas");
    QHash<QString, Pesquisa> h;
    // Written out in full because it filters on ativo and leaves the registration members empty,
    // which the client function above does not do.
    h.insert(QStringLiteral("LbReceberCliente"),
             Pesquisa{QStringLiteral("DbVeltraneClientedefaultr"), QStringLiteral("cliente"), rede,
                      QStringLiteral("fantasia"), QString(), QString(), QStringLiteral("Tabela de clientes"),
                      QStringLiteral(" where ativo<>'N'"), QString(), QString()});
    h.insert(QStringLiteral("LbBoletoContaCorrente"),
             Pesquisa{QStringLiteral("DbVeltraneBoletocontacorrente"), QStringLiteral("conta"), rede,
                      QStringLiteral("ClienteConta"), QString(), QString(), QStringLiteral("Conta corrente"),
                      QStringLiteral(" where tipo='C' and ativa<>'N'"), QString(), QString()});
    h.insert(QStringLiteral("LbBoletoPlanoconta"),
             custo(QStringLiteral("DbVeltraneBoletoplanoconta"), secundario, QStringLiteral("R"), plano));
    h.insert(QStringLiteral("LbBoletoCentroResultado"),
             custo(QStringLiteral("DbVeltraneBoletocentroresultado"), principal, QStringLiteral("R"), resultado));
    h.insert(QStringLiteral("LbBoletoFormaPagamento"),
             forma(QStringLiteral("DbVeltraneBoletoformapagamento"), rede, QStringLiteral("Formas de Pagamento")));
    h.insert(QStringLiteral("Captura24"),
             custo(QStringLiteral("DbVeltraneCartaoprincipal"), principal, QStringLiteral("D"), resultado));
    h.insert(QStringLiteral("Captura25"),
             custo(QStringLiteral("DbVeltraneCartaosecundario"), secundario, QStringLiteral("D"), plano));
    h.insert(QStringLiteral("LbCentroResultado"),
             custo(QStringLiteral("DbVeltraneBaixacentroresultadotarifa"), principal, QStringLiteral("D"), resultado));
    h.insert(QStringLiteral("LbPlanoConta"),
             custo(QStringLiteral("DbVeltraneBaixaplanocontatarifa"), secundario, QStringLiteral("D"), plano));
    h.insert(QStringLiteral("Captura22"),
             custo(QStringLiteral("DbVeltraneBaixacentroresultadojuros"), principal, QStringLiteral("R"), resultado));
    h.insert(QStringLiteral("Captura23"),
             custo(QStringLiteral("DbVeltraneBaixaplanocontajuros"), secundario, QStringLiteral("R"), plano));
    h.insert(
        QStringLiteral("Captura26"),
        Pesquisa{QStringLiteral("DbGeralCaixacfopnfcecab"), QStringLiteral("Natureza"), rede, QStringLiteral("Codigo"),
                 QStringLiteral("Descricao"), QString(), QStringLiteral("Natureza da Operação"), QString(),
                 QStringLiteral("natureza"), QStringLiteral("vernatureza")});
    h.insert(QStringLiteral("CxCfLbVendedorPadraoCaixa"), vendedor(QStringLiteral("DbVendedor")));
    h.insert(QStringLiteral("CxCfLbClientePadraoCaixa"), cliente(QStringLiteral("DbMaqCaixacliente")));
    h.insert(QStringLiteral("Captura2"), vendedor(QStringLiteral("DbMaqBalcaovendedor")));
    h.insert(QStringLiteral("Captura16"), vendedor(QStringLiteral("DbBrisvelMotoboypadrao")));
    h.insert(QStringLiteral("Captura17"), cliente(QStringLiteral("DbBrisvelCaixacliente")));
    h.insert(QStringLiteral("Captura18"), forma(QStringLiteral("DbBrisvelFormapagamentoassinatura"), rede,
                                                QStringLiteral("Formas de Pagamento")));
    h.insert(QStringLiteral("Captura3"), cliente(QStringLiteral("DbMaqBalcaocliente")));
    h.insert(QStringLiteral("Captura9"), forma(QStringLiteral("DbMaqFORMAPAGAMENTOPESSOAFISICA"),
                                               QStringLiteral("local"), QStringLiteral("Forma de Pagamento")));
    h.insert(QStringLiteral("Captura10"), forma(QStringLiteral("DbMaqPagamentoexcessao"), QStringLiteral("local"),
                                                QStringLiteral("Forma de Pagamento")));
    h.insert(QStringLiteral("Captura11"), conta(QStringLiteral("DbMaqContasangria")));
    h.insert(QStringLiteral("Captura12"), conta(QStringLiteral("DbVeltraneVendaContaCliente2")));
    h.insert(QStringLiteral("Captura20"), conta(QStringLiteral("DbVeltraneVendaContaCliente")));
    h.insert(QStringLiteral("Captura4"), vendedor(QStringLiteral("DbVeltraneCompraVendedor")));
    h.insert(QStringLiteral("Captura6"), vendedor(QStringLiteral("DbVeltraneVendavendedor")));
    h.insert(QStringLiteral("Captura5"), cliente(QStringLiteral("DbGeralVendaClientePadrao")));
    h.insert(QStringLiteral("Captura7"), vendedor(QStringLiteral("DbGeralServicoFuncionario")));
    h.insert(QStringLiteral("Captura8"), cliente(QStringLiteral("DbGeralClientepadrao")));
    h.insert(QStringLiteral("Captura14"), cliente(QStringLiteral("DbProducaoPagamentoclienteproducao")));
    h.insert(QStringLiteral("Captura15"),
             Pesquisa{QStringLiteral("DbProducaoTiposervicopadraoproducao"), QStringLiteral("tabocor"), rede,
                      QStringLiteral("ocorrencia"), QString(), QString(), QStringLiteral("Tabela de Ocorrências"),
                      QString(), QString(), QString()});
    h.insert(QStringLiteral("Captura13"),
             Pesquisa{QStringLiteral("DbGeralVidaexibirtipocliente"), QStringLiteral("tipocli"), rede,
                      QStringLiteral("Tipo"), QString(), QString(), QStringLiteral("Tipo de Cliente"), QString(),
                      QString(), QString()});
    return h;
  }();
  return p;
}

// Accepts both kinds of line break, drops blank lines and keeps the others as typed, outer spaces
// included: "A\r\n\r\nB\n" gives A and B. AlternaEntradaGravada uses it as well, to read a stored
// list of print entries.
QStringList LinhasAtividades(const QString& Texto) {
  QStringList l;
  for (const QString& s : QString(Texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n'))
    if (!s.trimmed().isEmpty()) l << s;
  return l;
}

QString TextoAtividades(const QStringList& Linhas) { return Linhas.join(QLatin1String("\r\n")); }

// An empty result means that there is nothing to tell the user, not that a line was added: blank
// text returns it too, with the list unchanged. The list is changed only at the end, after the
// check for an existing activity.
QString AdicionaAtividade(QStringList& Linhas, const QString& Atividade) {
  if (Atividade.trimmed().isEmpty()) return QString();
  if (TextoAtividades(Linhas).contains(Atividade))
    return ApelidoLogado + QStringLiteral(", já existe esta atividade na lista");
  Linhas << Atividade;
  return QString();
}

// Texts stored for the three radio buttons: 0 and 1 have a word, and another choice is stored as
// empty text.
QString TextoHistorico(int Escolha) {
  return Escolha == 0 ? QStringLiteral("PRINCIPAL") : Escolha == 1 ? QStringLiteral("SECUNDARIO") : QString();
}

// The inverse of TextoHistorico. A text that is neither word, an empty one included, selects 2, so
// a column never filled in still has a button to show.
int EscolhaHistorico(const QString& Texto) { return Texto == u"PRINCIPAL" ? 0 : Texto == u"SECUNDARIO" ? 1 : 2; }

const QStringList& TiposMovimentacao() {
  static const QStringList t = {QStringLiteral("Cancelada"),
                                QStringLiteral("Compra"),
                                QStringLiteral("Compra Consignada"),
                                QStringLiteral("Devolução do Cliente"),
                                QStringLiteral("Devolução para Fornecedor"),
                                QStringLiteral("Devolução Venda Consignada"),
                                QStringLiteral("Entrada Interna"),
                                QStringLiteral("Expedição"),
                                QStringLiteral("Frete / Remessa"),
                                QStringLiteral("Locação"),
                                QStringLiteral("Orçamento"),
                                QStringLiteral("Ordem de Serviço"),
                                QStringLiteral("Pedido Cliente"),
                                QStringLiteral("Pedido para Fornecedor"),
                                QStringLiteral("Perdas"),
                                QStringLiteral("Pré-Pedido"),
                                QStringLiteral("Reserva"),
                                QStringLiteral("Saída Interna"),
                                QStringLiteral("Transportes"),
                                QStringLiteral("Venda"),
                                QStringLiteral("Venda Consignada")};
  return t;
}

// Catalogue entries have the form "[type] name", and the names of one type come back without the
// mark: "[Venda] Recibo" gives "Recibo" for Venda. The closing bracket is part of what is searched
// for, so Venda does not pick up entries of "[Venda Consignada]". Each entry needs the blank after
// the bracket, because the cut is made at that pair.
QStringList NomesDoTipo(const QStringList& Catalogo, const QString& Tipo) {
  const QString marca = u'[' + Tipo + u']';
  QStringList nomes;
  for (const QString& e : Catalogo)
    if (e.contains(marca)) nomes << e.mid(e.indexOf(QLatin1String("] ")) + 2);
  return nomes;
}

// A column never filled in means that nothing has been restricted, so each entry counts as
// enabled. Otherwise the texts are compared with outer and repeated inner spaces removed, which
// tolerates differences in spacing but not in case.
bool EntradaHabilitada(const QString& Entrada, const QStringList& Gravados, bool ColunaVazia) {
  if (ColunaVazia) return true;
  const QString e = Entrada.trimmed().simplified();
  for (const QString& g : Gravados)
    if (g.trimmed().simplified() == e) return true;
  return false;
}

// Replaces the entries of one type and leaves the others in their order. With "[Venda] A" and
// "[Compra] B" stored, type Venda and C ticked, the result is "[Compra] B" followed by "[Venda]
// C". No tick at all removes the type from the list.
QStringList AlternaEntradas(const QStringList& Gravados, const QString& Tipo, const QStringList& Marcados) {
  const QString marca = u'[' + Tipo + u']';
  QStringList l;
  for (const QString& g : Gravados)
    if (!g.contains(marca)) l << g;
  for (const QString& n : Marcados) l << marca + u' ' + n;
  return l;
}

// Switches one entry starting from the list as stored now, not as the screen read it, so entries
// switched meanwhile at another workstation are kept. It returns the new list and writes nothing;
// the caller stores it.
QStringList AlternaEntradaGravada(TZConnection* Rede, const QString& Tabela, const QString& Coluna,
                                  const QStringList& Catalogo, const QString& Entrada, bool Habilitada) {
  // "for update" locks the row until the transaction ends, so the call belongs in the same
  // transaction as the write that follows; otherwise two workstations could start from the same
  // list and one change would be lost.
  const QList<QStringList> linha = LinhasComParametros(
      Rede, QStringLiteral("select %1 from %2 order by recno limit 0,1 for update").arg(Coluna, Tabela), {});
  const QString gravado = linha.value(0).value(0);
  const QString e = Entrada.trimmed().simplified();
  QStringList l;
  // An empty column stands for the whole catalogue, so the first switch has to start from it. With
  // A, B and C in the catalogue and nothing stored, disabling B must give A and C.
  for (const QString& g : gravado.trimmed().isEmpty() ? Catalogo : LinhasAtividades(gravado))
    if (g.trimmed().simplified() != e) l << g;
  // The entry was left out of the copy above in either case, so enabling one that is already there
  // moves it to the end and does not duplicate it.
  if (Habilitada) l << Entrada;
  return l;
}

const QStringList& ModulosImpressao() {
  static const QStringList m = {QStringLiteral("Oficina"),
                                QStringLiteral("Venda"),
                                QStringLiteral("Movimento Venda"),
                                QStringLiteral("Caixa"),
                                QStringLiteral("Etiquetas"),
                                QStringLiteral("Brisvel"),
                                QStringLiteral("Expedição"),
                                QStringLiteral("Produção"),
                                QStringLiteral("Virir"),
                                QStringLiteral("Cadastro Cliente"),
                                QStringLiteral("Cadastro Fornecedor"),
                                QStringLiteral("Financeiro"),
                                QStringLiteral("Pet Clínica")};
  return m;
}

// Accepts a module of the list, or blank. Modulo, when given, receives the text as the list spells
// it, or empty for blank. Blank passes here so that the field can be cleared; ConfereImpressaoTipo
// is the one that requires a module when the row is checked.
QString ConfereModuloImpressao(const QString& Texto, QString* Modulo) {
  const int i = kv::ItemDoTexto(ModulosImpressao(), Texto);
  if (Texto.isEmpty() || i >= 0) {
    if (Modulo) *Modulo = i >= 0 ? ModulosImpressao().at(i) : QString();
    return QString();
  }
  return ApelidoLogado + QStringLiteral(" [") + Texto +
         QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando ") +
         QStringLiteral("e escolhendo entre as opções disponíveis !!!");
}

// Gives the form's file name in lower case with the extension .fr3: "Venda" and "Venda.txt" both
// become "venda.fr3". Another extension is cut at the first point, so "a.b.txt" becomes "a.fr3". A
// blank name would come out as ".fr3", which no longer looks empty, so test for blank before
// calling this.
QString NomeFormularioFr3(const QString& Nome) {
  QString n = Nome.trimmed();
  if (n.contains(u'.') && !n.contains(QLatin1String(".fr3"))) n = n.left(n.indexOf(u'.')) + QStringLiteral(".fr3");
  else if (!n.contains(u'.')) n += QStringLiteral(".fr3");
  return n.toLower();
}

// Checks the row in the order of the columns and stops at the first failure, returning the message
// together with the column to go to. The active mark has to be exactly a capital S or N. A result
// with both texts empty accepts the row.
RecusaImpressao ConfereImpressaoTipo(const QString& Modulo, const QString& Titulo, const QString& Nome,
                                     const QString& Ativo) {
  if (Modulo.trimmed().isEmpty())
    return {ApelidoLogado + QStringLiteral(", o nome do módulo deve ser preenchido !!!"), QStringLiteral("modulo")};
  if (Titulo.trimmed().isEmpty())
    return {ApelidoLogado + QStringLiteral(", o título do formulário deve ser preenchido !!!"),
            QStringLiteral("tituloformulario")};
  if (Nome.trimmed().isEmpty())
    return {ApelidoLogado + QStringLiteral(", o nome do formulário deve ser preenchido !!!"),
            QStringLiteral("nomeformulario")};
  if (Ativo != u"S" && Ativo != u"N")
    return {ApelidoLogado + QStringLiteral(", Ativo tem que ser [ S ou N ] !!!"), QStringLiteral("ativo")};
  return {};
}

QString ArquivoBotaoAtalho(int Botao) {
  return CaminhoPrograma(QStringLiteral("\\bmp\\botao") + QString::number(Botao) + QStringLiteral(".bmp"));
}

// Both tests are needed: a folder may carry execute permission too, and isExecutable alone would
// accept it.
QString ConfereProgramaAtalho(const QString& Arquivo) {
  const QFileInfo f(Arquivo);
  if (f.isFile() && f.isExecutable()) return QString();
  return ApelidoLogado + QStringLiteral(", [") + f.fileName() +
         QStringLiteral("] não é um programa que possa ser executado !!!");
}

QString TextoLeitor(const QString& Recebido) { return SoNumeros(Recebido, 50); }

QString LeSegredo(const QString& Armazenado) {
  if (Armazenado.isEmpty()) return QString();
  // The leading "::" is necessary: inside this namespace the plain name finds the function being
  // defined, which takes one argument and hides the global one.
  return ::LeSegredo(kvrede::rede(), Armazenado);
}

// The counterpart of LeSegredo. Empty text stays empty in both directions, so clearing a secret
// stores an empty column, and reading an empty column needs no decoding.
QString GuardaSegredo(const QString& Texto) {
  if (Texto.isEmpty()) return QString();
  return ProtegeSegredo(kvrede::rede(), Texto);
}

namespace {

// The test that decides whether a dataset is saved. A null pointer, a closed dataset and one that
// is merely being browsed all give false, so callers need no checks of their own.
bool Editando(const TZQuery* q) { return q && q->Active() && (q->State() == dsEdit); }

QString Campo(TZQuery* q, const QString& c) { return q->FieldByName(c)->AsString(); }

// The values of Colunas in the row of Tabela that q shows, as stored now: what
// Save derives for a column this user left as read (a default, a renamed price
// name) starts from them, not from the row as the screen read it, since another
// workstation may have written the column meanwhile and a value derived from
// the old one would be written over its own.
QStringList GravadosAgora(TZQuery* q, const QString& Tabela, const QStringList& Colunas) {
  // The values come back in the order of Colunas and callers pick them by position. They use
  // value() because a row that can no longer be read yields no items.
  return kvschema::Linha(rede(), QStringLiteral("select ") + Colunas.join(u',') + QStringLiteral(" from ") + Tabela +
                                     QStringLiteral(" where recno=") + EntreAspas(Campo(q, QStringLiteral("recno"))));
}
// Whether this user left the field as the screen read it.
bool ComoLido(const TField* f) { return f->AsString() == f->OldValue().toString(); }

// Writes the changed columns of the row (logged, secrets left out) and reads it
// again. A write that did not happen leaves the row in edit as typed and stops
// the Save with what was refused.
bool Escreve(Gravacao& G, TZQuery* q, const QString& Tabela, TZConnection* Conexao) {
  const QString recno = Campo(q, QStringLiteral("recno"));
  // The writing is done by this call, with the logged change, and not by posting the dataset. The
  // connection is a parameter because the workstation's row goes through a different one from the
  // network rows.
  const AlteracaoRegistro r = RegistraAlteracao(ApelidoLogado, q, Tabela, recno, Conexao);
  if (!r.Gravou()) {
    G.Mensagem = ApelidoLogado + QStringLiteral(", as configurações de [") + Tabela +
                 QStringLiteral("] não foram gravadas: ") + r.Motivo() + QStringLiteral(" !!!");
    // The failure concerns the whole row, so there is no page or edit to point to; clearing both
    // also removes what an earlier refusal may have left in them.
    G.Pagina.clear();
    G.Controle.clear();
    return false;
  }
  // The values are already in the table, so the edit is dropped, not posted, which would write
  // them a second time. Refresh then shows the row as stored and resets the old values that
  // ComoLido compares with.
  q->Cancel();
  q->Refresh();
  return true;
}

}  // namespace

// Two empty texts count as equal, but GravaConfiguracao does not ask in that case, since with both
// edits empty it takes the master password as unchanged.
QString ConfereSenhaMestre(const QString& Senha, const QString& Repetida) {
  if (Senha == Repetida) return QString();
  return ApelidoLogado + QStringLiteral(", a senha mestre e a sua repetição não conferem, digite-as de novo !!!");
}

// Saves the screen in a fixed order: master password check, scale file, general row, pet clinic,
// Sped, Veltrane, the other network rows, and the workstation's row last. False means that it
// stopped, with G.Mensagem to show and, for a field that was refused, the page and control to go
// to. Datasets not yet reached stay in edit, so the user can correct the value and save again.
bool GravaConfiguracao(Gravacao& G) {
  // The master password is checked before anything is written, so a refusal
  // loses nothing; it is kept only as a verifier, and its change is logged with
  // the other columns of the row (a secret column: without its value).
  const bool mudaMestre = G.RemoveSenhaMestre || !G.SenhaMestre.isEmpty() || !G.SenhaMestreRepetida.isEmpty();
  if (mudaMestre) {
    // Removing the password skips the comparison, so whatever stands in the two edits does not
    // matter then. Filling in either edit alone is enough to count as a change and is refused as a
    // mismatch.
    QString recusa = G.RemoveSenhaMestre ? QString() : ConfereSenhaMestre(G.SenhaMestre, G.SenhaMestreRepetida);
    if (recusa.isEmpty() && (!G.Geral || !G.Geral->Active() || G.Geral->IsEmpty()))
      recusa = ApelidoLogado + QStringLiteral(", a configuração da rede não foi lida, a senha mestre não foi gravada !!!");
    if (!recusa.isEmpty()) {
      G.Mensagem = recusa;
      G.Pagina = QStringLiteral("pgVariaveisGlobais");
      G.Controle = QStringLiteral("SenhaMestre");
      return false;
    }
    // The row may still be in browse state if nothing else was altered. Putting it in edit makes
    // Editando true further down, where the new verifier is written with the rest of the row.
    if (G.Geral->State() != dsEdit) G.Geral->Edit();
    G.Geral->FieldByName(QStringLiteral("SenhaMestre"))
        ->SetAsString(G.RemoveSenhaMestre ? QString() : GeraVerificadorSenha(G.SenhaMestre));
    // The plain texts are dropped once the verifier exists, and a second save does not take them
    // as another change.
    G.SenhaMestre.clear();
    G.SenhaMestreRepetida.clear();
  }
  ConfiguracaoAlterada = true;
  // The scale file of the Filizola BPS15, in the program folder; one that
  // cannot be written is told once the rows are saved.
  if (G.Maq && G.Maq->Active() && Campo(G.Maq, QStringLiteral("balanca")) == u"Filizola BPS15") {
    const QString falha = FalhaAoGravarArquivo(CaminhoPrograma(QStringLiteral("\\Sclpars0.sys")),
                                               (LinhaArquivoFilizola(PortaBalanca) + u'\n').toUtf8());
    if (!falha.isEmpty()) G.FalhasArquivos << falha;
  }
  // A new country renames the price names to its currency.
  QString paisNovo, simboloNovo;
  if (G.Geral && G.Geral->Active() && !G.Geral->IsEmpty()) {
    // A country left blank is Brazil, as the settings loader reads it.
    QString novo = Campo(G.Geral, QStringLiteral("pais"));
    if (novo.trimmed().isEmpty()) novo = QStringLiteral("BRASIL");
    // Names are renamed only when the country differs from the one last saved, so a save with the
    // same country leaves the price names as the user has them.
    if (novo != G.PaisGravado) {
      if (G.Geral->State() != dsEdit) G.Geral->Edit();
      const QString simbolo = SimboloDoPais(novo);
      QStringList colunas;
      for (const auto& [coluna, fixo] : NomesPreco()) colunas << coluna;
      const QStringList gravados = GravadosAgora(G.Geral, QStringLiteral("configgeral"), colunas);
      for (int i = 0; i < NomesPreco().size(); ++i) {
        const auto& [coluna, fixo] = NomesPreco()[i];
        TField* f = G.Geral->FieldByName(coluna);
        // A name this user typed is the starting point; one left as read starts from the value
        // stored now. If the screen read "R$ Venda" and another workstation has since stored a
        // name without "R$", that newer name is kept.
        const QString nome = ComoLido(f) ? gravados.value(i, f->AsString()) : f->AsString();
        const QString renomeado = NomePrecoNoPais(nome, G.SimboloGravado, simbolo, fixo);
        // The field is set when the name really changes or when the user had edited it. In the
        // remaining case it is left untouched, so it does not become a changed column and cannot
        // overwrite what another workstation stored.
        if (renomeado != nome || !ComoLido(f)) f->SetAsString(renomeado);
      }
      paisNovo = novo;
      simboloNovo = simbolo;
    }
  }
  if (Editando(G.Geral)) {
    // An empty title takes its default; one left empty here that another
    // workstation has given a title since the screen read the row keeps that
    // title (given the default here, the save wrote it over the one typed there).
    QStringList colunas;
    for (const auto& [coluna, titulo] : TitulosPadrao()) colunas << coluna;
    const QStringList gravados = GravadosAgora(G.Geral, QStringLiteral("configgeral"), colunas);
    for (int i = 0; i < TitulosPadrao().size(); ++i) {
      const auto& [coluna, titulo] = TitulosPadrao()[i];
      TField* f = G.Geral->FieldByName(coluna);
      if (!f->AsString().trimmed().isEmpty()) continue;
      if (ComoLido(f) && !gravados.value(i).trimmed().isEmpty()) continue;
      f->SetAsString(titulo);
    }
    if (!Escreve(G, G.Geral, QStringLiteral("configgeral"), rede())) return false;
    // The saved country and symbol move on only after the row is written. Had the write been
    // refused, the next attempt would still see a new country and rename from the right old
    // symbol.
    if (!paisNovo.isEmpty()) {
      G.PaisGravado = paisNovo;
      G.SimboloGravado = simboloNovo;
    }
  }
  // The adult vaccine schedule repeats at least once.
  if (Editando(G.Pet)) {
    // The value becomes 1 only if neither the screen nor the table has a valid one. If the screen
    // read 0 and another workstation has since stored 3, the field is left as read and the 3
    // survives.
    TField* f = G.Pet->FieldByName(QStringLiteral("qtdevacinaanual"));
    const bool gravadoValido =
        ComoLido(f) &&
        InteiroDoTexto(GravadosAgora(G.Pet, QStringLiteral("configpet"), {QStringLiteral("qtdevacinaanual")}).value(0))
                .value_or(0) >= 1;
    if (f->AsInteger() < 1 && !gravadoValido) f->SetAsInteger(1);
    if (!Escreve(G, G.Pet, QStringLiteral("configpet"), rede())) return false;
  }
  if (Editando(G.Sped) && !Escreve(G, G.Sped, QStringLiteral("configsped"), rede())) return false;
  if (Editando(G.Veltrane)) {
    // Checked just before this row is written. A refusal leaves Veltrane in edit with the code as
    // typed, while the general, pet and Sped rows above are already saved.
    const QString codigo = Campo(G.Veltrane, QStringLiteral("cprnfeservicocodigoservico")).trimmed();
    if (!codigo.isEmpty()) {
      const QString recusa = ConfereServicoNfse(codigo);
      if (!recusa.isEmpty()) {
        G.Mensagem = recusa;
        G.Pagina = QStringLiteral("PgNotaFiscalEletronicadeServico");
        G.Controle = QStringLiteral("DbCprCodigoNotaServico");
        return false;
      }
    }
    if (!Escreve(G, G.Veltrane, QStringLiteral("configveltrane"), rede())) return false;
  }
  const QList<QPair<TZQuery*, QString>> demais = {
      {G.Producao, QStringLiteral("configproducao")},   {G.Calimo, QStringLiteral("configcalimo")},
      {G.Sardeno, QStringLiteral("configsardeno")},     {G.Oficina, QStringLiteral("configoficina")},
      {G.Gourmet, QStringLiteral("configgourmet")},     {G.Sindicato, QStringLiteral("configsindicato")},
      {G.Pelimar, QStringLiteral("configpelimar")},     {G.Tablet, QStringLiteral("configtablet")}};
  // Datasets that are null, closed or unaltered are passed over, and the first row that cannot be
  // written ends the save.
  for (const auto& [q, tabela] : demais)
    if (Editando(q) && !Escreve(G, q, tabela, rede())) return false;
  // The counters were written as they were typed, each over the value shown:
  // written again here, a number a till drew since would be handed out twice.
  if (Editando(G.Contador)) {
    G.Contador->Cancel();
    G.Contador->Refresh();
  }
  // Without a workstation row the save is complete at this point, because the network rows above
  // have been written.
  if (!G.Maq || !G.Maq->Active() || G.Maq->IsEmpty()) return true;
  // The login password is kept as a password verifier; an untouched edit changes nothing.
  if (!G.SenhaCalimo.isEmpty()) {
    // This has to come before the test for a row in edit below: a new password alone would
    // otherwise leave the row in browse state, and the function would return without storing it.
    if (G.Maq->State() != dsEdit) G.Maq->Edit();
    G.Maq->FieldByName(QStringLiteral("calimosenha"))->SetAsString(GeraVerificadorSenha(G.SenhaCalimo));
    G.SenhaCalimo.clear();
  }
  if (!Editando(G.Maq)) return true;
  // These four columns are updated directly and ahead of the seller check, so they stand even when
  // the save stops there.
  for (const QString& c : {QStringLiteral("CaixaPapelOrdemServico"), QStringLiteral("caixapapel"),
                           QStringLiteral("empresalocal"), QStringLiteral("expedicaopapel")})
    ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ") + c + u'=' +
                    EntreAspas(Campo(G.Maq, c)));
  const QString vendedor = Campo(G.Maq, QStringLiteral("caixavendedor")).trimmed();
  if (!vendedor.isEmpty()) {
    // The seller is looked up for the company on this same row, as shown on the screen, so
    // choosing another company together with the seller is judged correctly.
    const QString recusa = ConfereVendedorCaixa(vendedor, Campo(G.Maq, QStringLiteral("empresalocal")).trimmed());
    if (!recusa.isEmpty()) {
      // The refused seller is also cleared in the table, so the workstation does not go on with
      // the one stored before. The dataset stays in edit and still shows the name typed.
      ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set caixavendedor=") +
                      EntreAspas(QString()));
      G.Mensagem = recusa;
      G.Pagina = QStringLiteral("PgFrentedeCaixa");
      G.Controle = QStringLiteral("DbVendedor");
      return false;
    }
  } else if (!Campo(G.Maq, QStringLiteral("mesapadrao")).trimmed().isEmpty()) {
    // The number is put in its stored form before Escreve compares and writes the row, so a typed
    // 7 is saved as "007".
    TField* f = G.Maq->FieldByName(QStringLiteral("mesapadrao"));
    f->SetAsString(MesaPadrao(f->AsString()));
  }
  // The workstation's row comes last, and its result is the result of the whole save.
  return Escreve(G, G.Maq, TabelaConfigMaquina, local());
}

// ---- Trade-module pages

const QList<QPair<QString, QString>>& TiposOficina() {
  static const QList<QPair<QString, QString>> t = {
      {QStringLiteral("Carro"), QStringLiteral("VEICULO")},     {QStringLiteral("Impressora"), QStringLiteral("IMPRESSORA")},
      {QStringLiteral("Micro"), QStringLiteral("INFORMATICA")}, {QStringLiteral("Celular"), QStringLiteral("CELULAR")},
      {QStringLiteral("Fax"), QStringLiteral("FAX")},           {QStringLiteral("Moto"), QStringLiteral("MOTO")},
      {QStringLiteral("Refrigera"), QStringLiteral("REFRIGERACAO")}};
  return t;
}

// The path is converted by CaminhoSistema for the test, while the message repeats it as typed, so
// the user recognises it. A folder is refused as well, because isFile is false for it.
QString RecusaImagemBalcao(const QString& Caminho) {
  if (Caminho.trimmed().isEmpty()) return ApelidoLogado + QStringLiteral(", caminho da imagem vazio !!!");
  if (QFileInfo(CaminhoSistema(Caminho)).isFile()) return QString();
  return ApelidoLogado + QStringLiteral(", [") + Caminho + QStringLiteral("] caminho da imagem não encontrada !!!");
}

// The folder chooser opens at the stored folder while it still exists. If the setting is blank, or
// the folder has been removed or is a file, it starts at the program's folder.
QString PastaInicialEscolha(const QString& Gravada) {
  if (!Gravada.trimmed().isEmpty() && QFileInfo(Gravada).isDir()) return Gravada;
  return CaminhoPrograma(QString());
}

}  // namespace kv::config
