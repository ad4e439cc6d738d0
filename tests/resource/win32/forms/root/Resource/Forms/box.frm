'Parser=QXV.QFP.Basic
' A box holding a static text, given to the window's main sash.
dim b as box
dim s as static
dim sash as handle
function GetMainSash()
  set s.text = "Hello, form"
  call b.AddItem(s)
  call GetMainSash() into sash
  call sash.SetControl(b)
end function
