#!/usr/bin/env python3
"""The reference of Banco Pine (643), directly and through Bradesco (237, when the data's
beneficiary says "correspondente"): Pine's own number of ten digits with a modulo-10
digit over branch, wallet and number and its barcode of branch, wallet, operation and
number; Bradesco's own number of wallet and eleven digits (modulo 11, "P" for a
remainder of 1) and its barcode; Pine's CNAB 400 remittance field by field (instruction
"94", message, guarantor and invoice records) and a CNAB 400 return with every
occurrence code of the class, unlisted ones and reasons of numbers and letters.
Subcommands as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

from boleto_ref import a, centavos, data, digitos, dias, fator_vencimento, maiusculas, mod10, monta, z
from ref_brasil import barras_de, carteira_larga, cents, principal, saida_boleto
from ref_daycoval import registros_notas
from ref_safra_bradesco import dv_bradesco

TIPOS = {1: "toRetornoRegistroConfirmado", 2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado",
         6: "toRetornoLiquidado", 8: "toRetornoLiquidadoEmCartorio", 9: "toRetornoBaixaAutomatica",
         10: "toRetornoBaixaPorTerSidoLiquidado", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoBaixaRejeitada",
         16: "toRetornoInstrucaoRejeitada", 19: "toRetornoRecebimentoInstrucaoProtestar",
         20: "toRetornoRecebimentoInstrucaoSustarProtesto", 22: "toRetornoAlteracaoSeuNumero",
         23: "toRetornoEncaminhadoACartorio", 24: "toRetornoRecebimentoInstrucaoNaoProtestar",
         28: "toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira", 40: "toRetornoTarifaDeRelacaoDasLiquidacoes",
         43: "toRetornoBaixaPorProtesto", 96: "toRetornoTarifaInstrucao", 97: "toRetornoTarifaMensalBaixasCarteira"}
OUTRAS = "toTipoOcorrenciaNenhum"  # the kind of ordinal 290, as the class reads any other code
DESCRICOES = {2: "Entrada Confirmada", 3: "Entrada Rejeitada", 6: "Liquidação Normal", 8: "Liquidação em Cartório",
              9: "Baixa Automática", 10: "Baixa por ter sido liquidado", 12: "Confirma Abatimento",
              13: "Abatimento Cancelado", 14: "Vencimento Alterado", 15: "Baixa Rejeitada",
              16: "Instrução Rejeitada", 19: "Confirma Recebimento de Ordem de Protesto",
              20: "Confirma Recebimento de Ordem de Sustação", 22: "Seu número alterado",
              23: "Título enviado para cartório", 24: "Confirma recebimento de ordem de não protestar",
              28: "Débito de Tarifas/Custas – Correspondentes", 40: "Tarifa de Entrada (debitada na Liquidação)",
              43: "Baixado por ter sido protestado", 96: "Tarifa Sobre Instruções – Mês anterior",
              97: "Tarifa Sobre Baixas – Mês Anterior"}
PAGAMENTOS = {6, 8}
# Reasons of the fixture (five at 378-387, read for codes 3, 15 and 16 only) and what
# each title keeps.
MOTIVOS_FIXTURE = {3: ["14", "00", "AB", "99", "  "], 15: ["05", "  ", "  ", "  ", "  "],
                   16: ["99", "07", "  ", "  ", "  "], 2: ["14", "  ", "  ", "  ", "  "]}
TEXTOS = {(3, "14"): "14-Registro em duplicidade", (3, "AB"): "AB - Outros Motivos", (3, "99"): "99 - Outros Motivos",
          (15, "05"): "05-Solicitação de baixa para título já baixado ou liquidado",
          (16, "99"): "99-Ocorrência desconhecida na remessa.", (16, "07"): "07 - Outros Motivos"}
ESPECIES = {"DM": "01", "NP": "02", "CH": "03", "LC": "04", "RE": "05", "AS": "08", "DS": "12", "CD": "31", "OU": "99"}


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in DESCRICOES else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def boleto_pine(ced, t, d):
    if ced.get("correspondente"):
        cart, nn = carteira_larga(t["carteira"], 2), z(int(digitos(t["nosso_numero"])), 11)
        dv = dv_bradesco(cart + nn)
        livre = z(int(digitos(ced["agencia"])), 4) + cart + nn + z(int(digitos(ced["conta"])[-7:]), 7) + "0"
        corpo = "237" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
        return saida_boleto(barras_de(corpo), dv, cart + "/" + nn + "-" + dv)
    cart, nn = carteira_larga(t["carteira"], 3), z(int(digitos(t["nosso_numero"])), 10)
    ag = z(int(digitos(ced["agencia"])), 4)
    dv = str(mod10(ag + cart + nn))
    livre = ag + cart + z(int(ced["operacao"][-7:]), 7) + nn + dv
    corpo = "643" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv, nn + "-" + dv)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaProtestar": "09", "toRemessaTipo10": "18", "toRemessaTipo26": "10",
                       "toRemessaAlterarValorTitulo": "47"}


def arred(x):
    return int(Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))


def registros_400(d):
    ced, agora = d["cedente"], d["agora"]
    bradesco = ced.get("correspondente", False)
    cliente = not ced.get("respon")
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 46, maiusculas(a(ced["codigo"], 20))),
             (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "643"), (80, 94, a("BANCO PINE", 15)),
             (95, 100, data(agora, "ddmmyy")), (101, 394, " " * 294), (395, 400, "000001")]]
    for t in d["titulos"]:
        s = t["sacado"]
        av = s.get("avalista") or {}
        if bradesco:
            cart, nn = carteira_larga(t["carteira"], 2), z(int(digitos(t["nosso_numero"])), 11)
            bloco = "0" * 11 + ((nn + dv_bradesco(cart + nn)).rjust(13, "0") if cliente else "0" * 13) + " " * 3
            carteira = "4" if cliente else "7"
        else:
            cart, nn = carteira_larga(t["carteira"], 3), z(int(digitos(t["nosso_numero"])), 10)
            dv = str(mod10(z(int(digitos(ced["agencia"])), 4) + cart + nn))
            bloco = (nn + dv if cliente else "0" * 11) + " " * 16
            carteira = "D" if cliente else "1"
        m = Decimal(t.get("multa") or "0")
        if m <= 0:
            cm, vm, dm = "0", 0, 0
        else:
            cm = "1" if t.get("codigo_multa", "valor") == "valor" else "2"
            vm = arred(m * 100) if cm == "1" else arred(m * 10000)
            dm = dias(t["data_multa"], t["vencimento"]) if t.get("data_multa") else 0
        i94 = "94" in (t.get("instrucao1"), t.get("instrucao2"))
        msgs = t.get("mensagem") or []
        esp = (t.get("especie") or "DM").strip()
        desconto = data(t.get("data_desconto"), "ddmmyy") if cents(t, "desconto") > 0 else "000000"
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)),
            (18, 37, maiusculas(a(ced["codigo"], 20))), (38, 62, maiusculas(a(t.get("documento"), 25))),
            (63, 89, bloco), (90, 90, cm), (91, 103, z(vm, 13)), (104, 105, z(dm, 2)), (106, 107, "  "),
            (108, 108, carteira), (109, 110, OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")),
            (111, 120, maiusculas(a(t.get("seu_numero") or t.get("documento"), 10))),
            (121, 126, data(t["vencimento"], "ddmmyy")), (127, 139, z(centavos(t["valor"]), 13)),
            (140, 142, "237" if bradesco else "643"), (143, 147, "00000"),
            (148, 149, maiusculas(ESPECIES.get(esp) or esp)), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")),
            (157, 158, z(int((t.get("instrucao1") or "0").strip() or 0), 2)),
            (159, 160, z(int((t.get("instrucao2") or "0").strip() or 0), 2)), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, desconto), (180, 192, z(cents(t, "desconto"), 13)), (193, 205, z(cents(t, "iof"), 13)),
            (206, 218, z(cents(t, "abatimento"), 13)),
            (219, 220, "01" if s.get("pessoa", "fisica") == "fisica" else "02"),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 264, maiusculas(a(s["nome"], 30))),
            (265, 274, " " * 10),
            (275, 314, maiusculas(a(" ".join([s.get("logradouro", ""), s.get("numero", ""),
                                              s.get("complemento", "")]), 40))),
            (315, 326, maiusculas(a(s.get("bairro"), 12))), (327, 334, digitos(s.get("cep")).rjust(8)),
            (335, 349, maiusculas(a(s.get("cidade"), 15))), (350, 351, maiusculas(a(s.get("uf"), 2))),
            (352, 391, maiusculas(a((msgs[0] if msgs else "") if i94 else av.get("nome"), 40))),
            (392, 393, z(dias(t["data_protesto"], t["vencimento"]) if t.get("data_protesto") else 0, 2)),
            (394, 394, "0"), (395, 400, z(len(recs) + 1, 6))])
        usadas = msgs[1:5] if i94 else msgs[:5]
        if usadas:
            recs.append([(1, 2, "20")] + [(3 + 69 * i, 71 + 69 * i, maiusculas(a(x, 69)))
                                          for i, x in enumerate((usadas + [""] * 5)[:5])] +
                        [(348, 394, " " * 47), (395, 400, z(len(recs) + 1, 6))])
        if not bradesco and (av.get("nome") or "").strip():
            recs.append([(1, 1, "5"), (2, 121, " " * 120),
                         (122, 123, "01" if av.get("pessoa") == "fisica" else "02"),
                         (124, 137, z(digitos(av.get("cnpjcpf")) or 0, 14)),
                         (138, 177, maiusculas(a(" ".join([av.get("logradouro", ""), av.get("numero", ""),
                                                           av.get("complemento", "")]), 40))),
                         (178, 189, maiusculas(a(av.get("bairro"), 12))), (190, 197, z(digitos(av.get("cep")) or 0, 8)),
                         (198, 212, maiusculas(a(av.get("cidade"), 15))), (213, 214, maiusculas(a(av.get("uf"), 2))),
                         (215, 394, " " * 180), (395, 400, z(len(recs) + 1, 6))])
        recs += registros_notas(t, len(recs) + 1)
    recs.append([(1, 1, "9"), (2, 394, " " * 393), (395, 400, z(len(recs) + 1, 6))])
    return recs


# ---------------------------------------------------------------- return

def codigos():
    return sorted(TIPOS) + [7, 50]


def retorno(layout, d):
    assert layout == "400"
    ced = d["cedente"]
    bradesco = ced.get("correspondente", False)
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 46, a(ced["codigo"], 20)),
                     (47, 76, a(ced["nome"], 30)), (77, 79, "643"), (80, 94, a("BANCO PINE", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 108, " " * 8), (109, 113, z(d["arquivo"], 5)),
                     (114, 394, " " * 281), (395, 400, "000001")], 400)]
    esperado = []
    for i, c in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor if c in PAGAMENTOS else 0
        motivos = MOTIVOS_FIXTURE.get(c, ["  "] * 5)
        credito = hoje.strftime("%d%m%y") if pago else None
        fim = ("".join(motivos[:4]) + credito) if credito else "".join(motivos) + " " * 4
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 37, " " * 20),
            (38, 62, a("DOC%d" % i, 25)), (63, 72, z(s, 10)), (73, 82, " " * 10), (83, 85, "009" if bradesco else "112"),
            (86, 94, " " * 9), (95, 105, "C" + z(s, 10)), (106, 107, "  "), (108, 108, "1"), (109, 110, z(c, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("SN%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 173, " " * 8),
            (174, 175, "12"), (176, 227, " " * 52), (228, 240, z(0, 13)), (241, 253, z(0, 13)),
            (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)), (280, 377, " " * 98),
            (378, 391, fim), (392, 394, " " * 3), (395, 400, z(len(linhas) + 1, 6))], 400))
        lidos = [m for m in motivos if c in (3, 15, 16) and m.strip() and m != "00"]
        esperado.append({
            "tipo": TIPOS.get(c, OUTRAS), "codigo": z(c, 2), "descricao": descricao_lida(c),
            "motivos": lidos, "descricoes": [TEXTOS[(c, m)] for m in lidos],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % ((pago + 50) // 100, (pago + 50) % 100) if pago else "0.00",
            "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": c in PAGAMENTOS, "liquidacao": "", "correspondente": "C" + z(s, 10) if bradesco else ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, boleto_pine, lambda layout, d: registros_400(d), retorno)
