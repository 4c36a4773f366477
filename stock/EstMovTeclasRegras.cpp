/*
 * Turns a key press, with the state the caller passes in, into a small result struct that the
 * caller carries out; no control is touched here and nothing is kept between calls. The choices
 * for Alt, F3/F4, Enter and the decimal character depend on their arguments alone. The supplier
 * name, the consigned items and the margins go to the database through the connection given. For a
 * consignment return, PreparaItensConsignados builds a lookup whose copied value is the key that
 * CopiaItemConsignado then expects. Lookups are plain descriptions, with typed or stored values
 * bound as parameters instead of being joined into the SQL.
 */
#include "stock/EstMovTeclasRegras.h"

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvTeclas.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// Column names match whatever their case, so "NomeCliente" and "nomecliente" choose the same
// branch in the rules below.
bool colunaTeclaE(const QString& Coluna, const char* Nome) {
  return Coluna.compare(QLatin1String(Nome), Qt::CaseInsensitive) == 0;
}

// The lookups of the header are the items' kind of lookup.
ConsultaItemMovimento consultaTecla(const char* Tabela, const char* Banco, const char* Coluna, const char* Copia,
                                    const char* Destino, const char* Titulo, const char* Extra1 = "",
                                    const char* Extra2 = "") {
  return ConsultaTabelaMovimento(Tabela, Banco, Coluna, Copia, Destino, Titulo, Extra1, Extra2);
}

const QString& naoDemitidoTecla() { return FiltroNaoDemitido(); }

}  // namespace

namespace teclasmov {

// The cases are capital letters because a letter's virtual-key code equals its capital ASCII code;
// the character code of a small 'f' would fall to the default and give no shortcut.
std::optional<AtalhoAlt> AtalhoDaTecla(int Tecla) {
  switch (Tecla) {
    case 'F': return AtalhoAlt{QStringLiteral("FiltroOff"), CondicaoAtalho::Sempre};
    case 'N': return AtalhoAlt{QStringLiteral("BtClonar"), CondicaoAtalho::Visivel};
    case 'P': return AtalhoAlt{QStringLiteral("BtComoPagar"), CondicaoAtalho::Habilitado};
    case 'C': return AtalhoAlt{QStringLiteral("BtConverter"), CondicaoAtalho::Habilitado};
    case 'S': return AtalhoAlt{QStringLiteral("BtGravar"), CondicaoAtalho::Habilitado};
    case 'W': return AtalhoAlt{QStringLiteral("PreviewGeral"), CondicaoAtalho::Habilitado};
    case 'E': return AtalhoAlt{QStringLiteral("BtExcluir"), CondicaoAtalho::Habilitado};
    case 'L': return AtalhoAlt{QStringLiteral("BtCancelar"), CondicaoAtalho::Habilitado};
    default: return std::nullopt;
  }
}

// Decides in a fixed order: the key, the blank company, the F4 columns, then the F3 columns. The
// result starts as Nenhuma with nothing swallowed, so a column without a rule leaves the key to
// the caller.
ConsultaCabecalho ConsultaColunaCabecalho(int Tecla, const QString& Coluna, const QString& TituloColuna,
                                          TipoMovimento Tipo, bool EmpresaVazia, const QString& Lista,
                                          const QString& Empresa) {
  using A = ConsultaCabecalho::Acao;
  ConsultaCabecalho r;
  if (Tecla != VK_F3 && Tecla != VK_F4) return r;
  // Tested before any column is looked at, so a blank company gives SemEmpresa for both keys
  // wherever the cursor stands, the empresa column included.
  if (EmpresaVazia) {
    r.Tipo = A::SemEmpresa;
    r.Engole = true;
    return r;
  }
  if (Tecla == VK_F4) {
    if (colunaTeclaE(Coluna, "vendedor")) {
      r.Tipo = A::ListaVendedores;
      r.Consulta = consultaTecla("", "tmp", "nome", "nome", "vendedor", "Tabela de Vendedores", "id");
      // The seller list's table is known only at run time, while consultaTecla takes literals, so
      // it is built with an empty table name and filled in here.
      r.Consulta.Tabela = Lista;
      r.ColunasDepois = 1;
    } else if (colunaTeclaE(Coluna, "nomecliente") &&
               (Tipo == TipoMovimento::Orcamento || Tipo == TipoMovimento::Teste)) {
      r.Tipo = A::ClientePotencial;
    }
    // F4 ends here whether or not a column matched; without this return it would go on into the F3
    // lookups below.
    return r;
  }
  if (colunaTeclaE(Coluna, "empresa")) {
    r.Tipo = A::Empresa;
    r.Engole = true;
    r.ColunasDepois = 3;
  } else if (colunaTeclaE(Coluna, "natureza")) {
    r.Tipo = A::Tabela;
    r.Consulta = consultaTecla("Natureza", "rede", "Codigo", "Codigo", "natureza", "Natureza da Operação", "Descricao");
    r.Consulta.TabelaEdicao = QStringLiteral("natureza");
    r.Consulta.Direito = QStringLiteral("vernatureza");
    r.Engole = true;
    r.ColunasDepois = 1;
  } else if (colunaTeclaE(Coluna, "placa") && Tipo == TipoMovimento::DevolucaoVendaConsignada) {
    r.Tipo = A::Tabela;
    r.Consulta = consultaTecla("Venda", "rede", "Numero", "Numero", "placa", "Vendas Consignadas", "Empresa", "Cliente");
    // Consigned sales not yet converted into a sale (a placa never written
    // holds no sale's number either), of the return's company: the number
    // chosen is read back in that company, where another company's sale of
    // the same number would be another sale.
    r.Consulta.Filtro = QStringLiteral("where Tipo=:tipo and locate(:prefixo,coalesce(placa,''))=0");
    // locate gives the position of the text, or 0 when it is absent: a placa holding "VN123" gives
    // 1 and is left out, an empty one gives 0 and is listed. The coalesce is needed because locate
    // on a null is null, which never equals 0.
    r.Consulta.Parametros = {{QStringLiteral("tipo"), QStringLiteral("A")}, {QStringLiteral("prefixo"), QStringLiteral("VN")}};
    if (!Empresa.trimmed().isEmpty()) {
      r.Consulta.Filtro += QStringLiteral(" and Empresa=:empresa");
      r.Consulta.Parametros.append({QStringLiteral("empresa"), Empresa});
    }
    r.Engole = true;
    r.VendaConsignada = true;
  } else if (colunaTeclaE(Coluna, "destinatario")) {
    r.Tipo = A::Destinatario;
  } else if (colunaTeclaE(Coluna, "vendedor")) {
    r.Tipo = A::Tabela;
    r.Consulta = consultaTecla("Vendedor", "rede", "Nome", "Nome", "vendedor", "Relação de Funcionários", "Tipo");
    r.Consulta.Filtro = naoDemitidoTecla();
    r.Engole = true;
    r.ColunasDepois = 1;
  } else if (colunaTeclaE(Coluna, "nomecliente") && TituloColuna.contains(QLatin1String("Cliente [F3]"))) {
    r.Tipo = A::Cliente;
    r.ColunasDepois = 1;
  } else if (colunaTeclaE(Coluna, "nomecliente") && TituloColuna.contains(QLatin1String("Fornecedor [F3]"))) {
    r.Tipo = A::Tabela;
    // The supplier is searched by Fantasia but it is id_fornecedor that is copied to the header;
    // CopiaFornecedor asks for the name besides, which FantasiaFornecedor can read from that id.
    r.Consulta = consultaTecla("Fornec", "rede", "Fantasia", "id_fornecedor", "id_fornecedor",
                               "Relação de Fornecedores", "id_fornecedor", "cgc");
    r.Consulta.TabelaEdicao = QStringLiteral("fornec");
    r.Consulta.Direito = QStringLiteral("AeiIncluirFornec");
    r.CopiaFornecedor = true;
  }
  return r;
}

// A blank id is answered without a query. A failed read and an unknown id both come back as an
// empty string, so the caller cannot tell them apart.
QString FantasiaFornecedor(TZConnection* Rede, const QString& Id) {
  if (Id.trimmed().isEmpty()) return QString();
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede, QStringLiteral("select fantasia from fornec where id_fornecedor=:i limit 1"),
                              {{QStringLiteral("i"), Id}}))
    return QString();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

std::optional<ConsultaItemMovimento> ConsultaRevenda(const QString& TituloCliente) {
  if (!TituloCliente.contains(QLatin1String("Revenda [F4]"))) return std::nullopt;
  return consultaTecla("Revenda", "rede", "Fantasia", "Fantasia", "cliente", "Relação de Revendas");
}

ConsultaItemMovimento PreparaItensConsignados(TZConnection* Tmp, const QString& Tabela, const QString& Placa) {
  const QString t = NomeSqlSeguro(Tabela);
  // This changes the work table before the lookup is described: rows at exactly zero are deleted,
  // while a partly returned one, say with 6 left, stays to be chosen.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + t + QStringLiteral(" where qtde=0"), {}, Tmp);
  ConsultaItemMovimento c = consultaTecla("", "Tmp", "Codigo", "classificacaofiscal", "classificacaofiscal", "",
                                          "descricao", "codigofornecedor");
  c.Tabela = t;
  // The consigned sale's item (its recno) is the key, read along unseen; the
  // quantity still with the customer is shown.
  c.Oculta = QStringLiteral("classificacaofiscal");
  c.Extra3 = QStringLiteral("Qtde");
  c.Largura1 = 40, c.Largura2 = 25, c.Largura3 = 20, c.Largura4 = 15;
  c.Titulo = QStringLiteral("Relação de Itens Consignados na Venda [") + Placa + u']';
  c.ColunaDepois = QStringLiteral("Qtde");
  return c;
}

// Fills the fields of Item's current row only; opening the row for editing and posting it are left
// to the caller. When the chosen row cannot be read it returns before Item is touched.
bool CopiaItemConsignado(TZConnection* Tmp, TZConnection* Rede, const QString& Tabela, const QString& Chave,
                         TDataSet& Item) {
  TZQuery q(Tmp);
  if (!AbreConsultaParametros(&q, Tmp,
                              QStringLiteral("select * from ") + NomeSqlSeguro(Tabela) +
                                  QStringLiteral(" where classificacaofiscal=:c limit 1"),
                              {{QStringLiteral("c"), Chave}}) ||
      q.IsEmpty())
    return false;
  // A field missing on either side is passed over, so both tables need not have the same columns.
  // Qtde is left out on purpose, as the work row holds the quantity outstanding and not the one
  // being returned.
  for (const char* n : {"CodigoFornecedor", "Unidade", "Desconto", "VlDesconto", "Acrescimo", "PrecoVenda", "Descricao",
                        "classificacaofiscal", "codigo"}) {
    TField* d = Item.FindField(QLatin1String(n));
    const TField* o = q.FindField(QLatin1String(n));
    if (d && o) d->SetAsString(o->AsString());
  }
  // The units one of the consigned item holds (a box of 12) and the company
  // whose stock it took, from the consigned sale's item itself: the return
  // comes back in its unit and price, and takes back into that stock the units
  // it holds, as the consignment took them out.
  TZQuery c(Rede);
  // The same Chave serves both reads: it is classificacaofiscal in the work table and recno in
  // vendadet.
  if (AbreConsultaParametros(&c, Rede,
                             QStringLiteral("select qtderelacionada,empresabaixa from vendadet where recno=:r"),
                             {{QStringLiteral("r"), Chave}}) &&
      !c.IsEmpty())
    for (const char* n : {"qtderelacionada", "empresabaixa"})
      if (TField* d = Item.FindField(QLatin1String(n))) d->SetValue(c.FieldByName(QLatin1String(n))->Value());
  if (TField* qt = Item.FindField(QStringLiteral("Qtde"))) qt->SetAsFloat(0);
  return true;
}

// A list left unset differs from an empty one: it means the type defines no choices for that
// column. The loss reasons begin with an empty entry, so the reason can be left blank.
ListasEscolha ListasEscolhaDoTipo(TipoMovimento Tipo) {
  ListasEscolha l;
  if (Tipo == TipoMovimento::DevolucaoCliente) l.TipoEmissao = QStringList{QStringLiteral("P"), QStringLiteral("T")};
  if (Tipo == TipoMovimento::Perdas)
    l.MotivoPerda = QStringList{QString(), QStringLiteral("Furto/Roubo"), QStringLiteral("Avaria"),
                                QStringLiteral("Vencimento"), QStringLiteral("Apreensão/Recolhimento pela Anvisa")};
  return l;
}

AcaoEnter EnterMovimento(const ContextoEnter& C) {
  using T = AcaoEnter::Tipo;
  using W = ContextoEnter::Controle;
  AcaoEnter a;
  switch (C.Onde) {
    case W::ChaveAcesso:
      a.Acao = T::FocoItens;
      return a;
    case W::DescontoTotal:
      a.Acao = T::FocoCabecalho;
      return a;
    // Nothing is done and nothing swallowed, so Enter keeps its usual effect inside the memo.
    case W::Memo:
      return a;
    case W::Outro:
      a.Acao = T::ProximoControle;
      a.Engole = true;
      return a;
    case W::GradeCabecalho: {
      // The column is looked for as a substring of the list of names, and every string contains
      // the empty one; without the isEmpty test, having no column selected would count as a match.
      const QString c = C.Coluna.toLower();
      if (!c.isEmpty() && QStringLiteral("emissao,numero,maquina,operador").contains(c)) a.Acao = T::ColunaCliente;
      else if (C.Indice < C.Colunas - 2) a.Acao = T::ProximaColuna;
      else {
        // Reached from the last two places of the header: with 10 columns, Indice 7 still moves
        // right, while 8 and 9 go to the items.
        a.Acao = T::ItensPrimeiraColuna;
        a.Engole = true;
      }
      return a;
    }
    case W::GradeItens:
      // Must come before the column step: a blank description means the user has finished entering
      // items, so the row is dropped instead of moving on to its next column.
      if (colunaTeclaE(C.Coluna, "descricao") && C.DescricaoVazia) {
        a.Acao = T::CancelaItem;
        a.Foco = C.FreteVisivel ? QStringLiteral("DbFrete") : QStringLiteral("DbAcrescimo");
      } else if (C.Indice < C.Colunas - 1) {
        a.Acao = T::ProximaColuna;
      } else if (C.Tipo == TipoMovimento::Compra || !C.TemFinanceiro || C.PodeMudarPaga) {
        // On the last column a new row is offered for a purchase, for a document without financial
        // entries, or to a user with the right. Otherwise, as in a sale with entries and no right,
        // the answer stays Nada.
        a.Acao = T::IncluiItem;
      }
      return a;
  }
  return a;
}

// Only the separator is exchanged and each place changes just one of the two: a comma typed in the
// item column turns into a point, a point typed in an amount turns into a comma. Digits and other
// characters pass through.
QChar TeclaDecimal(QChar Tecla, LugarDecimal Lugar) {
  switch (Lugar) {
    case LugarDecimal::ColunaItem:
      return Tecla == u',' ? QChar(u'.') : Tecla;
    case LugarDecimal::GradeFlutuante:
    case LugarDecimal::EditValor:
      return Tecla == u'.' ? QChar(u',') : Tecla;
    case LugarDecimal::Outro:
      break;
  }
  return Tecla;
}

// Each item is a posting of its own, so row locks are not gathered over the whole list. The result
// counts rows updated, and a product listed twice is counted twice.
int RecalculaMargens(TZConnection* Rede, const QList<ItemMargem>& Itens) {
  int n = 0;
  for (const ItemMargem& i : Itens) {
    int doItem = 0;
    // The prices read locked, in the posting that writes the margins over
    // them: a price another workstation stores meanwhile is waited for and
    // measured, never overwritten by a margin of the price it replaced.
    ExecutaLancamento(
        [&] {
          // Reset inside the body, so that if it is run again the count starts afresh instead of
          // adding to the earlier pass.
          doItem = 0;
          TZQuery q(Rede);
          if (!AbreConsultaParametros(&q, Rede,
                                      QStringLiteral("select recno,precocusto,precovenda,precorevenda from estoque "
                                                     "where codigo=:c and empresa=:e for update"),
                                      {{QStringLiteral("c"), i.Codigo}, {QStringLiteral("e"), i.Empresa}}))
            return;
          for (q.First(); !q.Eof(); q.Next()) {
            const double custo = q.FieldByName(QStringLiteral("precocusto"))->AsFloat();
            // The cost is the divisor below, so a zero one cannot give a margin; such a row keeps
            // its stored margins and is not counted.
            if (custo <= 0) continue;
            const double venda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
            const double revenda = q.FieldByName(QStringLiteral("precorevenda"))->AsFloat();
            // The margin is a percentage of the cost, not of the price: cost 30 and sale 40 give
            // 33.333..., stored as 33.33, and resale 36 gives 20. A price below the cost gives a
            // negative margin.
            ExecutaSqlLancamento(
                QStringLiteral("update estoque set margemlucro=:m,margemlucrorevenda=:r where recno=:n"),
                {{QStringLiteral("m"), TruncaDuasCasas((venda - custo) * 100 / custo)},
                 {QStringLiteral("r"), TruncaDuasCasas((revenda - custo) * 100 / custo)},
                 {QStringLiteral("n"), q.FieldByName(QStringLiteral("recno"))->AsLargeInt()}},
                Rede);
            ++doItem;
          }
        },
        Rede);
    n += doItem;
  }
  return n;
}

}  // namespace teclasmov
