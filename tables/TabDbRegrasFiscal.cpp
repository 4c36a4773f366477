// Before-post rules of natures of operation, tax codes, PIS/COFINS taxation, the
// child tables of a fiscal document, cities, countries and the interventions on
// fiscal printers with their seal numbers.
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/LinhasComParametros.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabDbRegras.h"
#include "tables/TabDbRegrasPostagem.h"

namespace {

const QString kInvisivel =
    QStringLiteral(", empresa não encontrada na relação de empresas visiveis por você, verifique !!!");

void natureza(PostagemTabela& P) {
  QString codigo = P.valor(QStringLiteral("codigo"));
  if (!TiraEspacos(codigo).isEmpty()) {
    codigo = SoNumeros(codigo, 4);
    P.poe(QStringLiteral("codigo"), codigo);
  }
  if (TiraEspacos(P.valor(QStringLiteral("descricao"))).isEmpty() || TiraEspacos(codigo).isEmpty())
    P.recusa(QStringLiteral(", o código ou descrição não podem ficar em branco!"), QStringLiteral("descricao"),
             QStringLiteral("ERRO"));
  // The code is compared as it is stored: digits only, without the fill.
  if (P.achado(QStringLiteral("natureza"), QStringLiteral("codigo"), MaiusculoSemAspas(codigo), true))
    P.recusa(QStringLiteral(", já existe essa natureza cadastrada, impossível duplicar, Verifique !!!"),
             QStringLiteral("codigo"));
  P.poe(QStringLiteral("codigo"), MaiusculoSemAspas(codigo));
}

void empresaVisivel(PostagemTabela& P) {
  const QString empresa = P.valor(QStringLiteral("Empresa"));
  if (!empresa.isEmpty() && !P.empresaVisivel(empresa)) P.recusa(kInvisivel, QStringLiteral("Empresa"), "ERRO");
}

void tributo(PostagemTabela& P) {
  empresaVisivel(P);
  if (P.valor(QStringLiteral("codigo")).isEmpty())
    P.recusa(QStringLiteral(", código não pode ficar em branco, verifique !!!"), QStringLiteral("codigo"), "ERRO");
  if (P.valor(QStringLiteral("descricao")).isEmpty())
    P.recusa(QStringLiteral(", descrição não pode ficar em branco, verifique !!!"), QStringLiteral("descricao"),
             "ERRO");
}

void tribpiscofins(PostagemTabela& P) {
  const QString isento = MaiusculoSemAspas(P.valor(QStringLiteral("Isento")));
  P.poe(QStringLiteral("Isento"), isento);
  if (!OpcaoDe(isento, QStringLiteral("SN")))
    P.recusa(QStringLiteral(", isento so pode ser S ou N !!!"), QStringLiteral("Isento"), "ERRO");
  empresaVisivel(P);
}

void carimbaDono(PostagemTabela& P, const char* Chave) {
  P.poe(QStringLiteral("tipo"), P.Dono.Tipo);
  P.poe(QString::fromLatin1(Chave), P.Dono.Chave);
}

// The row a child row of a transport document hangs on, by the row's table, the
// document's kind and the destination its opener passed: the manifest or the
// bill itself, an unloading place (a manifest's referenced documents), a
// referenced document (its transport units) or a transport or cargo unit (the
// cargo units and the seals). Tabela empty: a row owned by none (the vehicle
// register) or of another kind of document.
struct DonoDoFilho {
  QString Tabela, Chaves, Valores, Nome;
};

DonoDoFilho donoDoFilho(const PostagemTabela& P) {
  const QString& n = P.Nome;
  const QString tipo = P.Dono.Tipo.trimmed(), id = P.Dono.Chave.trimmed(), destino = P.Dono.Destino.trimmed();
  const bool manifesto = tipo.compare(u"MDFe", Qt::CaseInsensitive) == 0;
  if (!manifesto && tipo.compare(u"CTe", Qt::CaseInsensitive) != 0) return {};
  const auto igual = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
  const DonoDoFilho documento =
      manifesto ? DonoDoFilho{QStringLiteral("danfemdfe"), QStringLiteral("id_mdfe"), id, QStringLiteral("o manifesto")}
                : DonoDoFilho{QStringLiteral("danfecte"), QStringLiteral("id_cte"), id, QStringLiteral("o conhecimento")};
  const auto unidade = [&](const char* Destino, const QString& Nome) {
    return DonoDoFilho{QStringLiteral("unidadetransportecarga"), QStringLiteral("id_undtransporte;tipo|destino"),
                       id + u';' + tipo + u'|' + QLatin1String(Destino), Nome};
  };
  if (n == u"notareferencia") {
    if (!manifesto) return documento;
    return {QStringLiteral("localcargadescarga"), QStringLiteral("recno;tipo|cargadescarga"),
            id + u';' + tipo + QStringLiteral("|D"), QStringLiteral("o município de descarregamento")};
  }
  if (n == u"unidadetransportecarga") {
    if (igual(destino, "T"))
      return {QStringLiteral("notareferencia"), QStringLiteral("id_referencia;tipo"), id + u';' + tipo,
              QStringLiteral("a nota referenciada")};
    if (igual(destino, "C")) return unidade("T", QStringLiteral("a unidade de transporte"));
    return {};
  }
  if (n == u"lacres") {
    if (igual(destino, "Transporte")) return unidade("T", QStringLiteral("a unidade de transporte"));
    if (igual(destino, "Carga")) return unidade("C", QStringLiteral("a unidade de carga"));
    if (destino.compare(QStringLiteral("Cabeçalho"), Qt::CaseInsensitive) == 0) return documento;
    return {};
  }
  for (const char* t : {"localcargadescarga", "ufpercurso", "condutores", "relacaoreboque", "valepedagio",
                        "autorizadownload"})
    if (n == QLatin1String(t)) return documento;
  return {};
}

// A child row stored under a document (or a place, reference or unit of it)
// another workstation deleted since the list was opened would hang on nothing:
// shown nowhere, never sent, and stored after the delete that took the rest. The
// owner is read again under lock in the row's write.
void exigeDono(PostagemTabela& P) {
  const DonoDoFilho d = donoDoFilho(P);
  if (d.Tabela.isEmpty() || P.donoGravado(d.Tabela, d.Chaves, d.Valores)) return;
  const bool feminino = d.Nome.startsWith(u"a ");
  P.recusa(QStringLiteral(", ") + d.Nome + QStringLiteral(" não existe mais (foi ") +
               (feminino ? QStringLiteral("excluída") : QStringLiteral("excluído")) +
               QStringLiteral(" em outra estação): nada foi gravado !!!"),
           QString());
}

// The company of the transport document a child row belongs to (the manifest or
// the bill named by the owner's key); empty for another owner.
QString empresaDoDocumento(const PostagemTabela& P) {
  const QString tipo = P.Dono.Tipo.trimmed();
  const bool mdfe = tipo.compare(QLatin1String("MDFe"), Qt::CaseInsensitive) == 0;
  if (!mdfe && tipo.compare(QLatin1String("CTe"), Qt::CaseInsensitive) != 0) return QString();
  const QList<QStringList> e = LinhasComParametros(
      P.Sessao.Rede,
      mdfe ? QStringLiteral("select empresa from danfemdfe where id_mdfe=:id order by recno limit 1")
           : QStringLiteral("select empresa from danfecte where id_cte=:id order by recno limit 1"),
      {{QStringLiteral("id"), P.Dono.Chave.trimmed()}});
  return e.isEmpty() ? QString() : e.first().value(0);
}

// Child rows of a fiscal document: the owner stamped and still stored, new keys.
bool filhoDeDocumento(PostagemTabela& P) {
  const QString& n = P.Nome;
  exigeDono(P);
  if (n == u"notareferencia") {
    carimbaDono(P, "id_tabela");
    P.ultimoMaisUm(QStringLiteral("notareferencia"), QStringLiteral("id_referencia"));
  } else if (n == u"lacres") {
    carimbaDono(P, "id_undtransporte");
    P.poe(QStringLiteral("destinolacre"), P.Dono.Destino);
  } else if (n == u"unidadetransportecarga") {
    carimbaDono(P, "id_referencia");
    P.poe(QStringLiteral("destino"), P.Dono.Destino);
    P.ultimoMaisUm(QStringLiteral("unidadetransportecarga"), QStringLiteral("id_undtransporte"));
  } else if (n == u"veiculofiscal") {
    P.ultimoMaisUm(QStringLiteral("veiculofiscal"), QStringLiteral("id_veiculo"));
  } else if (n == u"condutores") {
    carimbaDono(P, "id_tabela");
    // A driver who is an employee: the name gives the CPF, or the CPF the name;
    // the employee of the document's company first, so another shop's employee
    // of the name (entered first) lends the manifest no CPF of his.
    const QString nome = P.valor(QStringLiteral("nome")), cpf = P.valor(QStringLiteral("cpf"));
    const bool peloNome = !nome.isEmpty() && cpf.isEmpty(), peloCpf = !cpf.isEmpty() && nome.isEmpty();
    if (peloNome || peloCpf) {
      const QList<QStringList> f = LinhasComParametros(
          P.Sessao.Rede,
          QStringLiteral("select ") + (peloNome ? QStringLiteral("cpf") : QStringLiteral("nome")) +
              QStringLiteral(" from vendedor where ") + (peloNome ? QStringLiteral("nome") : QStringLiteral("cpf")) +
              QStringLiteral("=:v") + EmpresaPrimeiroSql(),
          {{QStringLiteral("v"), peloNome ? nome : cpf}, {QStringLiteral("empresa"), empresaDoDocumento(P)}});
      P.poe(peloNome ? QStringLiteral("cpf") : QStringLiteral("nome"), f.isEmpty() ? QString() : f.first().value(0));
    }
  } else if (n == u"valepedagio" || n == u"autorizadownload" || n == u"ufpercurso") {
    carimbaDono(P, "id_tabela");
  } else if (n == u"relacaoreboque") {
    carimbaDono(P, "id_tabela");
    const QString placa = P.valor(QStringLiteral("placa"));
    // The trailer is a vehicle of the register, found by its plate: no plate,
    // a plate it lacks (or one another workstation deletes meanwhile, read
    // again under lock in the row's write) would store a trailer of no
    // vehicle, shown nowhere and never sent.
    if (placa.trimmed().isEmpty())
      P.recusa(QStringLiteral(", informe a placa do veículo: nada foi gravado !!!"), QStringLiteral("placa"));
    if (!P.referenciado(QStringLiteral("veiculofiscal"), QStringLiteral("placa"), placa, QStringLiteral("id_veiculo")))
      P.recusa(QStringLiteral(", o veículo de placa [") + placa +
                   QStringLiteral("] não está no cadastro de veículos: nada foi gravado !!!"),
               QStringLiteral("placa"));
    P.poe(QStringLiteral("id_veiculo"), ResultadoLocaliza[1]);
  } else if (n == u"localcargadescarga") {
    carimbaDono(P, "id_tabela");
    P.poe(QStringLiteral("cargadescarga"), P.Dono.CargaDescarga);
  } else {
    return false;
  }
  return true;
}

void cidade(PostagemTabela& P) {
  const QString cidade = P.valor(QStringLiteral("Cidade"));
  if (!cidade.isEmpty() && P.duplicado(QStringLiteral("cidade"), QStringLiteral("cidade"), cidade))
    P.recusa(QStringLiteral(", já existe uma cidade com esse nome, verifique !!!"), QStringLiteral("Cidade"));
  const QString codigo = P.valor(QStringLiteral("CidadeCodigo"));
  if (!codigo.isEmpty()) {
    // The code as a whole number; what is no number is refused, never stored as 0.
    const NumeroDigitado n = LeNumeroDigitado(codigo, {0, 9999999999.0, false});
    if (!n.Valido)
      P.recusa(QStringLiteral(", o campo [Código da Cidade] ") + n.Motivo + QStringLiteral(" !!!"),
               QStringLiteral("CidadeCodigo"));
    const QString numero = QString::number(qint64(n.Valor));
    P.poe(QStringLiteral("CidadeCodigo"), numero);
    if (P.duplicado(QStringLiteral("cidade"), QStringLiteral("cidadecodigo"), numero))
      P.recusa(QStringLiteral(", já existe uma cidade com esse código, verifique !!!"), QStringLiteral("CidadeCodigo"));
  } else if (ConfigRedeAtiva(QStringLiteral("cidadeobridacodigo"), QString(), P.Sessao.Rede)) {
    P.recusa(QStringLiteral(", o código da cidade não pode ficar em branco, você pode definir na configuração se este "
                            "campo deve ser obrigatório verifique !"),
             QStringLiteral("CidadeCodigo"));
  }
  if (cidade.isEmpty())
    P.recusa(QStringLiteral(", o nome da cidade não pode ficar em branco."), QStringLiteral("Cidade"));
}

void intervencao(PostagemTabela& P) {
  const QString cliente = P.valor(QStringLiteral("cliente"));
  if (TiraEspacos(cliente).isEmpty())
    P.recusa(QStringLiteral(", Cliente não pode ficar em Branco. Verifique !!!"), QStringLiteral("cliente"));
  if (!P.achadoReferencia(QStringLiteral("cliente"), QStringLiteral("fantasia"), cliente))
    P.recusa(QStringLiteral(", Cliente não Cadastrado. Verifique !!!"), QStringLiteral("cliente"));
  const QString placa = P.valor(QStringLiteral("placa"));
  if (TiraEspacos(placa).isEmpty())
    P.recusa(QStringLiteral(", Serial não pode ficar em Branco. Verifique !!!"), QStringLiteral("placa"));
  if (!P.referenciado(QStringLiteral("veiculos"), QStringLiteral("placa"), placa, QStringLiteral("recno,cliente")))
    P.recusa(QStringLiteral(", Serial não Cadastrado na Tabela de Seriais de Impressora. Verifique !!!"),
             QStringLiteral("placa"));
  const QString dono = ResultadoLocaliza[2];
  if (MaiusculoSemAspas(dono) != MaiusculoSemAspas(cliente))
    P.recusa(QStringLiteral(", Serial Cadastrado para [") + dono + QStringLiteral("] diferente de [") + cliente +
                 QStringLiteral("] Verifique !!!"),
             QStringLiteral("placa"));
  if (P.achado(QStringLiteral("intervencao"), QStringLiteral("numero"), P.valor(QStringLiteral("numero")), true))
    P.recusa(QStringLiteral(", Número já existe. Verifique !!!"), QStringLiteral("numero"));
  // A seal repeats only when another seal holds the same whole value: each value
  // is enclosed in parentheses, so 12 beside 123 passes.
  for (int k = 1; k <= 6; ++k) {
    const QString lacre = P.valor(QStringLiteral("numero%1").arg(k));
    if (lacre.isEmpty()) continue;
    QString outros;
    for (int j = 1; j <= 6; ++j)
      if (j != k) outros += u'(' + P.valor(QStringLiteral("numero%1").arg(j)) + u')';
    if (outros.contains(u'(' + lacre + u')'))
      P.recusa(QStringLiteral(", Número do lacre %1 repedido. Verifique !!!").arg(k),
               QStringLiteral("numero%1").arg(k));
  }
}

}  // namespace

bool RegrasFiscal(PostagemTabela& P) {
  const QString& n = P.Nome;
  if (n == u"natureza") natureza(P);
  else if (n == u"tributo") tributo(P);
  else if (n == u"tribpiscofins") tribpiscofins(P);
  else if (n == u"cidade") cidade(P);
  else if (n == u"pais") P.proximoNumeroLivre(QStringLiteral("pais"), QStringLiteral("id_pais"));
  else if (n == u"Intervencao") intervencao(P);
  else return filhoDeDocumento(P);
  return true;
}
